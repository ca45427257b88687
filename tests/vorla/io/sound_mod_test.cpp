/*
 * Checks how the game's sounds are loaded, played, muted and swapped, using wave files written
 * into a temporary folder and a virtual clock, so that no real sound data or waiting is needed.
 * The fixture writes the files and a test calls load(), after which the buffers start and end by
 * the clock the test sets. Some tests drive the buffers through SoundModPort, others call
 * PlayMusic, ToggleMusic and ChangeVolume on the shared SoundMod directly. Files have to be
 * removed or damaged before the load that should notice them.
 */
#include "vorla/io/sound_mod.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/common/audio_device.h"
#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "vorla/io/sound_mod_port.h"

namespace vorla {
namespace {

using platform::PlayMode;

constexpr size_t kEffectFrames = 4410;  // 100 ms

// A data folder with every effect (100 ms each) and three loops whose
// lengths (n x 100 ms) tell them apart.
class SoundModTest : public ::testing::Test {
protected:
  // Leaves a complete, loadable folder. MusicLoopCount has to match the number of loops written,
  // because loading checks every counted loop and not just the one it holds.
  void SetUp() override {
    folder = test_support::makeTempFolder("vorla_sounds");
    for (int n = 1; n <= 3; ++n) writeLoop(n);
    for (const SoundFile& f : kSoundFiles) writeEffect(f.file);
    sounds.MusicLoopCount = 3;
  }

  // The length is the loop's identity: loop 3 gets 13230 frames at 44100 per second, or 300 ms, so
  // lengthMilliseconds() tells which file was read.
  void writeLoop(int n) {
    test_support::writeBytes(folder / musicLoopFile(n), test_support::pcmWave(2, 44100, 4410 * n));
  }
  void writeEffect(const std::string& name) {
    test_support::writeBytes(folder / effectFile(name), test_support::pcmWave(2, 44100, kEffectFrames));
  }
  void load() { LoadSounds(sounds, folder, clock, silent); }
  // Only SoundLoadError is turned into text; another exception type escapes and fails the test.
  std::string loadError() {
    try {
      load();
    } catch (const SoundLoadError& e) {
      return e.what();
    }
    return "";
  }
  // The pool is indexed from 1, so the loop runs up to and including kMissilePoolSize.
  int missilesPlaying() {
    int count = 0;
    for (int i = 1; i <= kMissilePoolSize; ++i) count += sounds.MissilePool[i].playing();
    return count;
  }

  std::filesystem::path folder;
  // Members are destroyed in reverse order, so sounds goes before the clock and the device that
  // load() hands to it. Keep it declared after them.
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::AudioDevice silent;
  platform::Random random{7};
  SoundMod sounds;
};

TEST_F(SoundModTest, LoadsEveryEffectTheMusicAndTheMissilePool) {
  load();
  for (const SoundFile& f : kSoundFiles) {
    SCOPED_TRACE(f.file);
    EXPECT_TRUE(sounds.Buffer(f.sound).loaded());
  }
  // The addresses are compared: the missile's named buffer must be the pool's first copy itself,
  // not a further buffer with the same sound.
  EXPECT_EQ(&sounds.Buffer(kMissileSound), &sounds.MissilePool[1]);
  for (int i = 1; i <= kMissilePoolSize; ++i) EXPECT_TRUE(sounds.MissilePool[i].loaded()) << i;
  EXPECT_DOUBLE_EQ(sounds.Music->lengthMilliseconds(), 100.0);  // loop1
}

TEST_F(SoundModTest, LoadOrderShowsInTheFirstMissingFile) {
  // With only the first k effects present, loading fails on effect k.
  for (size_t k = 0; k < kSoundFiles.size(); ++k) {
    SCOPED_TRACE(kSoundFiles[k].file);
    for (size_t i = 0; i < kSoundFiles.size(); ++i) {
      // Each pass settles the whole folder. Pass 0 removes every effect; pass 1 writes effect 0
      // back, and remove() merely returns false for those already gone.
      if (i < k) writeEffect(kSoundFiles[i].file);
      else std::filesystem::remove(folder / effectFile(kSoundFiles[i].file));
    }
    const std::string error = loadError();
    EXPECT_NE(error.find(effectFile(kSoundFiles[k].file)), std::string::npos) << error;
  }
}

TEST_F(SoundModTest, MissingOrDamagedFilesStopStartUpNamingTheFile) {
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;  // empty: remove the file
    const char* fault;
  };
  // The cuts below fall in different chunks of a plain RIFF layout. After 30 bytes, 12 of file
  // header and 8 of chunk header leave 10 of the 16 format bytes; after 200 bytes the cut is in
  // the samples.
  const std::string good = test_support::pcmWave(2, 44100, 100);
  const Case cases[] = {
      {"MusicFirst", musicLoopFile(1), "", "cannot be read"},
      {"LaterLoop", musicLoopFile(3), "", "counts 3 music loops"},
      {"DamagedLaterLoop", musicLoopFile(2), good.substr(0, 30), "claims 16 bytes"},
      {"TruncatedEffect", effectFile("Snd_Bomb"), good.substr(0, 200), "claims"},
      {"NotAWave", effectFile("Snd_Swish"), "hello, this is text and not sound", "not a RIFF file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again for each case so that the file spoilt by the previous one is whole, and only this
    // case's fault can be reported.
    SetUp();
    if (c.bytes.empty()) std::filesystem::remove(folder / c.file);
    else test_support::writeBytes(folder / c.file, c.bytes);
    const std::string error = loadError();
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

// The rules play through the port, which maps their names onto the buffers.
TEST_F(SoundModTest, ThePortPlaysEachNameFromItsOwnBuffer) {
  load();
  SoundModPort port(sounds, clock, random);
  for (const SoundFile& f : kSoundFiles) {
    // The missile has a pool of copies in place of one buffer, so it is tried through PlayMissile
    // below.
    if (f.sound == kMissileSound) continue;
    SCOPED_TRACE(f.file);
    port.Play(f.sound, false);
    EXPECT_TRUE(sounds.Buffer(f.sound).playing());
    EXPECT_TRUE(port.IsPlaying(f.sound));
    port.Stop(f.sound);
    EXPECT_FALSE(sounds.Buffer(f.sound).playing());
  }
  port.PlayMissile(3);
  EXPECT_TRUE(sounds.MissilePool[3].playing());
  EXPECT_TRUE(port.MissilePlaying(3));
  // A number beyond the pool must answer false, not read past its end.
  EXPECT_FALSE(port.MissilePlaying(11)) << "no copy 11";
}

TEST_F(SoundModTest, ElevenMissilesInOneFrameTenAreHeard) {
  load();
  SoundModPort port(sounds, clock, random);
  for (int i = 0; i < 11; ++i) port.PlayFreeMissile();
  EXPECT_EQ(missilesPlaying(), 10);
  // The eleventh restarted nothing: every copy ends on time.
  clock.setMilliseconds(99);
  // At 99 ms all ten copies still have 1 ms to run, so this call finds none free. Had it restarted
  // one, that copy would still be playing at 100 ms.
  port.PlayFreeMissile();
  EXPECT_EQ(missilesPlaying(), 10);
  // The end is exclusive: a 100 ms sound started at 0 is already over at 100.
  clock.setMilliseconds(100);
  EXPECT_EQ(missilesPlaying(), 0);
  port.PlayFreeMissile();
  EXPECT_TRUE(sounds.MissilePool[1].playing());
  EXPECT_EQ(missilesPlaying(), 1);
}

TEST_F(SoundModTest, PlayFromStartRestartsARunningSound) {
  load();
  SoundModPort port(sounds, clock, random);
  platform::SoundBuffer& ball = sounds.Buffer(Snd_Ball);
  ball.Play(PlayMode::Once);
  clock.setMilliseconds(60);
  port.PlayFromStart(Snd_Ball);
  // Restarted at 60, the 100 ms sound runs until 160. Without the restart it would have ended at
  // 100, so still playing at 159 is the proof.
  clock.setMilliseconds(159);
  EXPECT_TRUE(ball.playing());
  clock.setMilliseconds(160);
  EXPECT_FALSE(ball.playing());
}

TEST_F(SoundModTest, ChangeVolumeClampsToTheRange) {
  load();
  struct Case {
    int32_t start, step, expected;
  };
  // Three cases overshoot and are held at a limit, such as -9800 - 500 = -10300, which becomes
  // -10000; the last two stay in range and must be plain sums.
  const Case cases[] = {{-10000, -500, -10000}, {0, 500, 0},   {-9800, -500, -10000},
                        {-300, 500, 0},         {0, -500, -500}, {-5000, 500, -4500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.step);
    sounds.MasterVolume = c.start;
    ChangeVolume(sounds, c.step);
    EXPECT_EQ(sounds.MasterVolume, c.expected);
    EXPECT_EQ(sounds.Device->GetPrimaryVolume(), c.expected);
  }
}

TEST_F(SoundModTest, MutedMusicStaysMutedOnANewLoop) {
  load();
  PlayMusic(sounds, true, 0, random);
  ToggleMusic(sounds);  // F4
  EXPECT_TRUE(sounds.MusicMuted);
  EXPECT_EQ(sounds.Music->volume(), platform::kVolumeMin);
  EXPECT_EQ(sounds.Buffer(Snd_Ball).GetVolume(), platform::kVolumeMax);  // only the music

  // Not forced, so the tick may choose another loop; the mute has to carry over to whichever
  // buffer is now held.
  PlayMusic(sounds, false, 12345, random);  // Begin
  EXPECT_TRUE(sounds.MusicMuted);
  EXPECT_EQ(sounds.Music->volume(), platform::kVolumeMin);
  EXPECT_TRUE(sounds.Music->playing());

  ToggleMusic(sounds);
  EXPECT_FALSE(sounds.MusicMuted);
  EXPECT_EQ(sounds.Music->volume(), platform::kVolumeMax);
}

TEST_F(SoundModTest, PlayMusicPicksTheLoopFromTheClockSeed) {
  load();
  struct Case {
    const char* name;
    bool force;
    uint32_t tick;
    int32_t loopCount;
  };
  const Case cases[] = {{"Forced", true, 999, 3},    {"Tick1", false, 1, 3},       {"Tick2", false, 2, 3},
                        {"Tick77", false, 77, 3},    {"Tick5000", false, 5000, 3}, {"NoLoopsCounted", false, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.MusicLoopCount = c.loopCount;
    PlayMusic(sounds, c.force, c.tick, random);
    // A second generator repeats the draw PlayMusic should have made, by reseeding from the same
    // tick.
    platform::Random expected(random.seed());
    expected.reseedFromClock(c.tick);
    // With three loops a draw of 0.5 gives 1.5, cut to 1, plus 1: loop 2, 200 ms long. With a
    // count of 0 the result is loop 1.
    const int n = c.force ? 1 : std::max(1, static_cast<int>(expected.uniform() * c.loopCount) + 1);
    EXPECT_DOUBLE_EQ(sounds.Music->lengthMilliseconds(), 100.0 * n);
    EXPECT_TRUE(sounds.Music->playing());
    if (!c.force) {
      // Equal next values show that PlayMusic drew exactly as often as the expected generator; an
      // extra draw would shift the stream.
      EXPECT_EQ(random.uniform(), expected.uniform()); // the same stream from here on
    }
  }
}

TEST_F(SoundModTest, OnlyOneLoopIsHeldAndTheHeldOneRewinds) {
  load();
  EXPECT_EQ(sounds.MusicLoop, 1);
  PlayMusic(sounds, true, 0, random);
  clock.setMilliseconds(50);
  // Lowered so that the return to full volume below can only come from PlayMusic.
  sounds.Music->setVolume(-300);
  PlayMusic(sounds, true, 0, random);  // loop 1 again: from the top, full volume
  EXPECT_EQ(sounds.MusicLoop, 1);
  EXPECT_EQ(sounds.Music->volume(), platform::kVolumeMax);
  EXPECT_TRUE(sounds.Music->playing());

  // A tick whose draw picks another loop replaces the held one.
  uint32_t tick = 1;
  while (PickMusicLoop(3, false, tick, random) == 1) ++tick;
  // The pick must be repeatable for a given tick: the search above, this call and PlayMusic each
  // reach it separately and have to agree.
  const int n = PickMusicLoop(3, false, tick, random);
  PlayMusic(sounds, false, tick, random);
  EXPECT_EQ(sounds.MusicLoop, n);
  EXPECT_DOUBLE_EQ(sounds.Music->lengthMilliseconds(), 100.0 * n);

  // Loop 1 is no longer held, since n differs from 1, so the forced call must read the file again
  // and finds it missing. A held loop 1 would simply have been rewound.
  std::filesystem::remove(folder / musicLoopFile(1));
  PlayMusic(sounds, true, 0, random);  // gone since start-up: silence, nothing held
  EXPECT_EQ(sounds.MusicLoop, 0);
  EXPECT_FALSE(sounds.Music->loaded());
}

} // namespace
} // namespace vorla
