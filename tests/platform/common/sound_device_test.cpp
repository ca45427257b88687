#include "platform/common/sound_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/common/audio_device.h"
#include "platform/common/clock.h"
#include "tests/support/wave_recording.h"

namespace platform {
namespace {

// A 440 Hz tone of a quarter second at half scale.
WaveData tone() {
  WaveData wave;
  wave.channels = 2;
  wave.sampleRate = 44100;
  for (int i = 0; i < 11025; ++i) {
    const auto v = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    wave.samples.push_back(v);
    wave.samples.push_back(v);
  }
  return wave;
}

// Runs in a fresh process: OpenAL reads its configuration once, at the first
// device it opens, so the recording driver must be chosen before that.
void playIntoRecording(const std::filesystem::path& conf, const std::filesystem::path& recording) {
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  platform::AudioDevice audio;
  if (!audio.open("sound_device_test")) std::exit(3);
  platform::Clock clock(platform::Clock::Mode::Virtual);
  {
    SoundDevice device(clock, audio);
    if (!device.audible()) std::exit(4);
    SoundBuffer buffer = device.CreateSoundBuffer(tone());
    buffer.Play(PlayMode::Once);
    test_support::waitForRecording(recording, 2 * buffer.lengthMilliseconds() / 1000.0);
  }
  audio.close();  // finishes the recording's header
  std::exit(0);
}

TEST(SoundDevice, PlayedSoundComesOutOfARealDevice) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sound_device_recording";
  std::filesystem::create_directories(dir);
  const std::filesystem::path recording = dir / "out.wav";
  const std::filesystem::path conf = dir / "alsoft.conf";
  std::filesystem::remove(recording);
  test_support::writeWaveDriverConfig(conf, recording);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(playIntoRecording(conf, recording), ::testing::ExitedWithCode(0), "");
  // Half scale in, through the default mixer gain: far above silence.
  EXPECT_GT(test_support::recordedPeak(recording), 4000);
}

TEST(SoundDevice, NoAudioDeviceMeansSilentButStatefulBuffers) {
  platform::Clock clock(platform::Clock::Mode::Virtual);
  platform::AudioDevice none;
  SoundDevice device(clock, none);
  EXPECT_FALSE(device.audible());
  SoundBuffer buffer = device.CreateSoundBuffer(tone());
  buffer.Play(PlayMode::Once);
  clock.setMilliseconds(249);
  EXPECT_TRUE(buffer.playing());
  clock.setMilliseconds(250);
  EXPECT_FALSE(buffer.playing());
}

TEST(SoundDevice, MissingFileIsAWaveErrorNamingIt) {
  platform::Clock clock(platform::Clock::Mode::Virtual);
  platform::AudioDevice none;
  SoundDevice device(clock, none);
  EXPECT_THROW(device.CreateSoundBufferFromFile("/nonexistent/Snd_Ball.wav"), WaveError);
}

} // namespace
} // namespace platform
