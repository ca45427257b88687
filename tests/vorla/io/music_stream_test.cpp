#include "vorla/io/music_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common/audio_device.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "tests/support/wave_recording.h"

namespace vorla {
namespace {

// A tenth of a second of square wave at a quarter scale.
std::filesystem::path writeLoop(const std::filesystem::path& folder) {
  const auto path = folder / "loop.wav";
  test_support::writeBytes(path, test_support::pcmWave(2, 44100, 4410, 8000));
  return path;
}

// Runs in a fresh process: OpenAL reads its configuration once, at the first
// device it opens, so the recording driver must be chosen before that. Plays
// the loop for four times its length, so what is heard after its first pass
// was read again from the file's start.
void playIntoRecording(const std::filesystem::path& conf, const std::filesystem::path& recording,
                       const std::filesystem::path& loop, int32_t volume) {
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  platform::AudioDevice audio;
  if (!audio.open("music_stream_test")) std::exit(3);
  {
    MusicStream music(audio);
    music.open(loop);
    music.setVolume(volume);
    music.playFromStart();
    test_support::waitForRecording(recording, 0.4);
  }
  audio.close();  // finishes the recording's header
  std::exit(0);
}

TEST(MusicStream, ALoopIsHeardThroughARealDeviceAndMutedIsSilent) {
  // A fixed folder: the death test's child runs this body again and must
  // write where the parent reads.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "music_stream_recording";
  std::filesystem::create_directories(folder);
  const auto loop = writeLoop(folder);
  const auto conf = folder / "alsoft.conf";
  const auto recording = folder / "out.wav";
  test_support::writeWaveDriverConfig(conf, recording);
  GTEST_FLAG_SET(death_test_style, "threadsafe");

  struct Case {
    const char* name;
    int32_t volume;
    bool heard;
  };
  for (const Case& c : {Case{"FullVolume", platform::kVolumeMax, true}, Case{"Muted", platform::kVolumeMin, false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(recording);
    EXPECT_EXIT(playIntoRecording(conf, recording, loop, c.volume), ::testing::ExitedWithCode(0), "");
    const int peak = test_support::recordedPeak(recording);
    if (c.heard) EXPECT_GT(peak, 2000);
    else EXPECT_LT(peak, 16) << "no more than the mixer's dither";
  }
}

TEST(MusicStream, WithoutADeviceKeepsItsPlayStateAndVolume) {
  const auto folder = test_support::makeTempFolder("music_stream_silent");
  platform::AudioDevice none;
  MusicStream music(none);
  EXPECT_FALSE(music.loaded());
  music.playFromStart();  // nothing open: nothing plays
  EXPECT_FALSE(music.playing());

  music.open(writeLoop(folder));
  EXPECT_DOUBLE_EQ(music.lengthMilliseconds(), 100.0);
  EXPECT_FALSE(music.playing());
  music.setVolume(-20000);
  EXPECT_EQ(music.volume(), platform::kVolumeMin);
  music.playFromStart();
  EXPECT_TRUE(music.playing());
  music.stop();
  EXPECT_FALSE(music.playing());

  EXPECT_THROW(music.open(folder / "missing.wav"), platform::WaveError);
  EXPECT_FALSE(music.loaded()) << "the loop before a failed open is let go too";
}

} // namespace
} // namespace vorla
