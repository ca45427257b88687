// The sounds of the built data folder: every file the game plays parses in
// the format the sound object is set to, and the loops loop cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/common/wave_file.h"
#include "vorla/io/sound_mod.h"

namespace vorla {
namespace {

const std::filesystem::path kData = std::filesystem::path(GAMES_DATA_DIR) / "vorla";

// Every sound the game plays exists in the built data, is 44.1 kHz 16-bit
// stereo (the format the sound object is set to) and never clips.
TEST(SoundContent, EverySoundFileParses) {
  for (const std::string& file : soundDataFiles(3)) {
    SCOPED_TRACE(file);
    const platform::WaveData wave = platform::loadWaveFile(kData / file);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.sampleRate, 44100u);
    const auto [low, high] = std::minmax_element(wave.samples.begin(), wave.samples.end());
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
  }
}

// A looping sound flows from its last frame into its first: the step across
// the seam is no bigger than the steps the sound makes anyway.
TEST(SoundContent, LoopsAreSeamless) {
  for (const std::string& file : {musicLoopFile(1), musicLoopFile(2), musicLoopFile(3), effectFile("Snd_FireLoop"),
                                 effectFile("Snd_SlotMid")}) {
    SCOPED_TRACE(file);
    const platform::WaveData wave = platform::loadWaveFile(kData / file);
    const std::vector<int16_t>& s = wave.samples;
    ASSERT_GE(s.size(), 4u);
    // The 99th percentile of the steps, counted by size: the songs run to
    // millions of samples, too many to keep and sort each step.
    std::vector<size_t> stepsOfSize(65536);
    for (size_t i = 2; i < s.size(); ++i) ++stepsOfSize[static_cast<size_t>(std::abs(s[i] - s[i - 2]))];
    const size_t rank = (s.size() - 2) * 99 / 100;
    int typical = 0;
    size_t noBigger = stepsOfSize[0]; // steps no bigger than `typical`
    while (noBigger <= rank) noBigger += stepsOfSize[static_cast<size_t>(++typical)];
    for (int channel = 0; channel < 2; ++channel)
      EXPECT_LE(std::abs(s[channel] - s[s.size() - 2 + channel]), typical) << "channel " << channel;
  }
}

} // namespace
} // namespace vorla
