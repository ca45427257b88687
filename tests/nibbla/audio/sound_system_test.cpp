#include "nibbla/audio/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/common/audio_device.h"
#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "tests/support/wave_bytes.h"
#include "tests/support/wave_recording.h"

namespace nibbla {
namespace {

constexpr uint64_t kSeed = 7;
// 2205 frames at 22050 Hz: every test effect lasts exactly 100 ms.
constexpr size_t kEffectFrames = 2205;

std::filesystem::path freshDataFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("nibbla_sounds_" + name);
  std::filesystem::remove_all(folder);
  return folder;
}

void writeEffect(const std::filesystem::path& dataFolder, const std::string& fileName, int16_t amplitude = 8000) {
  test_support::writeBytes(dataFolder / "sound" / fileName, test_support::pcmWave(1, 22050, kEffectFrames, amplitude));
}

// No audio device: everything is silent, play state runs from the virtual clock.
class SoundSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    writeEffect(folder, "eat.wav");
    sounds.init();
    sounds.load("eat.wav");
  }
  void at(double ms) { clock.setMilliseconds(ms); }
  const Sound& eat() const { return *sounds.find("eat.wav"); }

  std::filesystem::path folder = freshDataFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::AudioDevice silent;  // never opened
  platform::Random random{kSeed};
  SoundSystem sounds{clock, silent, random, folder};
};

TEST_F(SoundSystemTest, SixRapidPlaysUseFiveFreeVoicesThenRestartARandomOne) {
  for (int i = 0; i < 5; ++i) {
    at(10 * i);
    sounds.play("eat.wav", false, platform::kVolumeMax);
    for (size_t v = 0; v < kVoicesPerSound; ++v) EXPECT_EQ(eat().voice(v).playing(), v <= size_t(i)) << i;
  }
  at(50);
  platform::Random expected(kSeed);
  const size_t restarted = expected.below(kVoicesPerSound);
  sounds.play("eat.wav", false, platform::kVolumeMax);
  for (size_t v = 0; v < kVoicesPerSound; ++v) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(eat().voice(v).playing());
    // Voice v started at 10 v ms; the restarted one is back at its start.
    const uint32_t expectedFrames = v == restarted ? 0u : static_cast<uint32_t>((50 - 10 * v) * 22050 / 1000);
    const uint32_t expectedPosition = expectedFrames * 2u;  // mono, 16-bit
    EXPECT_EQ(eat().voice(v).GetCurrentPosition(), expectedPosition);
  }
  at(149);
  EXPECT_TRUE(eat().voice(restarted).playing());
  at(150);
  EXPECT_FALSE(eat().voice(restarted).playing());
}

TEST_F(SoundSystemTest, BusyMeansTheFirstVoiceIsPlaying) {
  sounds.play("eat.wav", false, platform::kVolumeMax);
  at(50);
  sounds.play("eat.wav", false, platform::kVolumeMax);  // second voice, until 150 ms
  at(99);
  EXPECT_TRUE(sounds.isBusy("eat.wav"));
  at(100);
  EXPECT_FALSE(sounds.isBusy("eat.wav"));
  EXPECT_TRUE(eat().voice(1).playing());
  sounds.play("eat.wav", false, platform::kVolumeMax);  // the first voice is free again
  EXPECT_TRUE(sounds.isBusy("eat.wav"));
}

TEST_F(SoundSystemTest, SilentSoundsKeepTheirPlayState) {
  EXPECT_TRUE(sounds.enabled());
  EXPECT_FALSE(sounds.audible());
  sounds.play("eat.wav", false, platform::kVolumeMax);
  at(99);
  EXPECT_TRUE(sounds.isBusy("eat.wav"));
  at(100);
  EXPECT_FALSE(sounds.isBusy("eat.wav"));

  sounds.play("eat.wav", true, platform::kVolumeMax);
  at(5000);
  EXPECT_TRUE(sounds.isBusy("eat.wav"));
  sounds.stopAll();
  EXPECT_FALSE(sounds.isBusy("eat.wav"));
  sounds.play("eat.wav", false, platform::kVolumeMax);  // stopped voices start over from the beginning
  at(5099);
  EXPECT_TRUE(sounds.isBusy("eat.wav"));
  at(5100);
  EXPECT_FALSE(sounds.isBusy("eat.wav"));
}

TEST_F(SoundSystemTest, VolumesAreHundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    float gain;
  };
  const Case cases[] = {{platform::kVolumeMax, 1.0f}, {-2000, 0.1f}, {-5000, 0.00316f}, {platform::kVolumeMin, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    sounds.stopAll();
    sounds.play("eat.wav", false, c.volume);
    EXPECT_EQ(eat().voice(0).GetVolume(), c.volume);
    EXPECT_NEAR(platform::gainFromHundredthsOfDecibel(c.volume), c.gain, 1e-5);
  }
  struct OptionCase {
    int option, scale;
    int32_t volume;
  };
  const OptionCase options[] = {{50, 100, -5000}, {100, 100, 0}, {75, 100, -2500}, {100, 90, -1000}, {50, 90, -5500}};
  for (const OptionCase& o : options) {
    SCOPED_TRACE(o.option);
    EXPECT_EQ(effectVolume(o.option, o.scale), o.volume);
  }
}

TEST_F(SoundSystemTest, UnreadableFilesLeaveAnEmptySlotAndOneLine) {
  test_support::writeBytes(folder / "sound" / "damaged.wav", "RIFF and then nonsense");
  struct Case {
    const char* file;
    const char* fault;
  };
  const Case cases[] = {{"missing.wav", "cannot be read"}, {"damaged.wav", "expected 'WAVE'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    sounds.load(c.file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.file), std::string::npos) << said;
    EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(sounds.indexOf(c.file).has_value());
    EXPECT_EQ(sounds.find(c.file), nullptr);
    sounds.play(c.file, true, platform::kVolumeMax);
    EXPECT_FALSE(sounds.isBusy(c.file));
  }
  // Later sounds still load into their own slots, and a second load of a
  // name keeps its first slot.
  writeEffect(folder, "click.wav");
  sounds.load("click.wav");
  sounds.load("eat.wav");
  EXPECT_EQ(sounds.indexOf("eat.wav"), 0u);
  EXPECT_EQ(sounds.indexOf("click.wav"), 3u);
  // A name never loaded plays nothing (it does not fall back on another sound).
  EXPECT_FALSE(sounds.indexOf("walk.wav").has_value());
  sounds.play("walk.wav", false, platform::kVolumeMax);
  EXPECT_FALSE(sounds.isBusy("walk.wav"));
  EXPECT_FALSE(sounds.isBusy("eat.wav"));
}

TEST_F(SoundSystemTest, NothingHappensBeforeInitOrAfterRelease) {
  sounds.releaseAll();
  EXPECT_FALSE(sounds.enabled());
  sounds.load("eat.wav");
  EXPECT_FALSE(sounds.indexOf("eat.wav").has_value());
  sounds.play("eat.wav", false, platform::kVolumeMax);
  EXPECT_FALSE(sounds.isBusy("eat.wav"));
  sounds.init();
  sounds.load("eat.wav");
  EXPECT_EQ(sounds.indexOf("eat.wav"), 0u);
}

// Runs in a fresh process: OpenAL reads its configuration at the first
// device it opens, so the recording driver must be chosen before that.
void playIntoRecording(const std::filesystem::path& dataFolder, const std::filesystem::path& conf,
                       const std::filesystem::path& recording) {
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  platform::AudioDevice audio;
  if (!audio.open("sound_system_test")) std::exit(3);
  platform::Clock clock(platform::Clock::Mode::Virtual);
  platform::Random random(kSeed);
  {
    SoundSystem sounds(clock, audio, random, dataFolder);
    sounds.init();
    if (!sounds.audible()) std::exit(4);
    sounds.load("take_bonus.wav");
    // Two overlapping voices at -6 dB each.
    sounds.play("take_bonus.wav", false, -600);
    sounds.play("take_bonus.wav", false, -600);
    test_support::waitForRecording(recording, 0.3);  // the effect lasts 0.1 s
  }
  audio.close();  // finishes the recording's header
  std::exit(0);
}

TEST(SoundSystemDevice, PlayedEffectComesOutOfARealDevice) {
  const std::filesystem::path folder = freshDataFolder("recording");
  writeEffect(folder, "take_bonus.wav", 16000);
  const std::filesystem::path recording = folder / "out.wav";
  const std::filesystem::path conf = folder / "alsoft.conf";
  test_support::writeWaveDriverConfig(conf, recording);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(playIntoRecording(folder, conf, recording), ::testing::ExitedWithCode(0), "");
  // Two voices of a half-scale square wave at -6 dB: about half scale out.
  EXPECT_GT(test_support::recordedPeak(recording), 8000);
}

} // namespace
} // namespace nibbla
