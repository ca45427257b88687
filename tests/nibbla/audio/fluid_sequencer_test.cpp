#include "nibbla/audio/fluid_sequencer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/common/audio_device.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

using Mode = MusicSequencer::Mode;
using SteadyClock = std::chrono::steady_clock;

// One quarter-second note at 120 beats per minute.
constexpr unsigned char kShortSong[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                        'M', 'T', 'r', 'k', 0, 0, 0, 13, 0x00, 0x90, 60, 100, 0x81,
                                        0x70, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00};

class FluidSequencerTest : public ::testing::Test {
protected:
  std::filesystem::path write(const char* name, std::string_view bytes) {
    const auto path = m_folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Services the sequencer as the worker does until it leaves `mode`.
  SteadyClock::duration runWhile(FluidSequencer& sequencer, Mode mode) {
    const auto start = SteadyClock::now();
    while (sequencer.mode() == mode && SteadyClock::now() - start < std::chrono::seconds(10))
      std::this_thread::sleep_for(sequencer.service());
    return SteadyClock::now() - start;
  }

  std::filesystem::path m_folder = test_support::makeTempFolder("fluid_sequencer");
  platform::AudioDevice m_noDevice;  // never opened: the silent output
};

// With no sound card the song is rendered into a sink that keeps playing
// time, so it ends as late as it would have been heard, not at once.
TEST_F(FluidSequencerTest, WithoutAnAudioDeviceASongStillEndsInPlayingTime) {
  FluidSequencer sequencer(m_noDevice);
  ASSERT_TRUE(sequencer.open(write("short.mid", {reinterpret_cast<const char*>(kShortSong), sizeof kShortSong})));
  EXPECT_EQ(sequencer.mode(), Mode::Playing);
  const auto played = runWhile(sequencer, Mode::Playing);
  EXPECT_EQ(sequencer.mode(), Mode::Stopped);
  EXPECT_GE(played, std::chrono::milliseconds(250));
  sequencer.close();
  EXPECT_EQ(sequencer.mode(), Mode::Closed);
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
