#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/common/wave_file.h"

namespace nibbla {
namespace {

// The generated effects play side by side in one mix: each is 22.05 kHz
// 16-bit, peaks stay below -1 dBFS, and their loudness (RMS) lies within
// 6 dB, so none drowns the others.
TEST(SoundFiles, EffectsShareOneFormatAndLoudnessRange) {
  const std::filesystem::path folder = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "sound";
  double quietest = 0.0, loudest = -200.0;
  for (const char* file : {"explode_bomb.wav", "walk.wav", "death2.wav", "death1.wav", "rocket1.wav", "click.wav",
                           "take_bonus.wav", "eat.wav"}) {
    SCOPED_TRACE(file);
    const platform::WaveData wave = platform::loadWaveFile(folder / file);
    EXPECT_EQ(wave.sampleRate, 22050u);
    double sum = 0.0;
    int peak = 0;
    for (int16_t s : wave.samples) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(int{s}));
    }
    EXPECT_LT(20.0 * std::log10(peak / 32768.0), -1.0);
    const double rmsDb = 10.0 * std::log10(sum / wave.samples.size() / (32768.0 * 32768.0));
    quietest = std::min(quietest, rmsDb);
    loudest = std::max(loudest, rmsDb);
  }
  EXPECT_LE(loudest - quietest, 6.0);
}

} // namespace
} // namespace nibbla
