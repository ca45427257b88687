#include "nibbla/audio/fluid_sequencer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/common/audio_device.h"
#include "tests/nibbla/audio/short_song.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_recording.h"

namespace nibbla {
namespace {

using Mode = MusicSequencer::Mode;
using SteadyClock = std::chrono::steady_clock;

using testing::kShortSong;

class FluidSequencerTest : public ::testing::Test {
protected:
  std::filesystem::path write(const char* name, std::string_view bytes) {
    const auto path = m_folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Services the sequencer as the worker does until it leaves `mode`, waiting
  // on `clock` (the silent stream's), which only moves when stepped.
  SteadyClock::duration runWhile(FluidSequencer& sequencer, Mode mode, SteadyClock::time_point& clock) {
    const auto start = clock;
    while (sequencer.mode() == mode && clock - start < std::chrono::seconds(10)) clock += sequencer.service();
    return clock - start;
  }

  std::filesystem::path m_folder = test_support::makeTempFolder("fluid_sequencer");
  platform::AudioDevice m_noDevice;  // never opened: the silent output
};

// With no sound card the song is rendered into a sink that keeps playing
// time, so it ends as late as it would have been heard, not at once. The
// sink's clock is stepped by each wait, so the test need not sit through it.
TEST_F(FluidSequencerTest, WithoutAnAudioDeviceASongStillEndsInPlayingTime) {
  SteadyClock::time_point clock{};
  FluidSequencer sequencer(m_noDevice, [&clock] { return clock; });
  ASSERT_TRUE(sequencer.open(write("short.mid", kShortSong)));
  EXPECT_EQ(sequencer.mode(), Mode::Playing);
  const auto played = runWhile(sequencer, Mode::Playing, clock);
  EXPECT_EQ(sequencer.mode(), Mode::Stopped);
  EXPECT_GE(played, std::chrono::milliseconds(250));
  sequencer.close();
  EXPECT_EQ(sequencer.mode(), Mode::Closed);
}

// Runs in a fresh process: OpenAL reads its configuration once, at the first
// device it opens, so the recording driver must be chosen before that.
void playIntoRecording(const std::filesystem::path& song, const std::filesystem::path& conf,
                       const std::filesystem::path& recording) {
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  platform::AudioDevice audio;
  if (!audio.open("fluid_sequencer_test")) std::exit(3);
  {
    FluidSequencer sequencer(audio);
    if (!sequencer.open(song)) std::exit(4);
    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < std::chrono::milliseconds(600))
      std::this_thread::sleep_for(sequencer.service());
    test_support::waitForRecording(recording, 0.3);
  }
  audio.close();  // finishes the recording's header
  std::exit(0);
}

// The whole way out: FluidSynth with the SoundFont, the stream and OpenAL.
TEST_F(FluidSequencerTest, ASongComesOutOfARealDevice) {
  // A folder the death test's child process finds too (the fixture's folder
  // is private to each process).
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "fluid_sequencer_recording";
  std::filesystem::create_directories(dir);
  const auto song = dir / "short.mid";
  std::ofstream(song, std::ios::binary) << kShortSong;
  const auto recording = dir / "out.wav";
  const auto conf = dir / "alsoft.conf";
  std::filesystem::remove(recording);
  test_support::writeWaveDriverConfig(conf, recording);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(playIntoRecording(song, conf, recording), ::testing::ExitedWithCode(0), "");
  EXPECT_GT(test_support::recordedPeak(recording), 1000);
}

TEST_F(FluidSequencerTest, WhatIsNotAMidiFileDoesNotOpen) {
  FluidSequencer sequencer(m_noDevice);
  for (const auto& path : {m_folder / "missing.mid", write("text.mid", "not a song"), write("empty.mid", "")}) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_FALSE(sequencer.open(path));
    EXPECT_EQ(sequencer.mode(), Mode::Closed);
  }
}

} // namespace
} // namespace nibbla
