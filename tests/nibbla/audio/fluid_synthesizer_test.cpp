#include "nibbla/audio/fluid_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/nibbla/audio/short_song.h"

namespace nibbla {
namespace {

// Without its SoundFont the synthesizer says so in one line and stays
// silent, but a song still plays through in its time and ends.
TEST(FluidSynthesizer, WithoutTheSoundFontSongsPlaySilentlyToTheirEnd) {
  ::testing::internal::CaptureStderr();
  FluidSynthesizer synth("/nonexistent/voices.sf2");
  const std::string warning = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(synth.hasSoundFont());
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
  EXPECT_NE(warning.find("/nonexistent/voices.sf2"), std::string::npos);

  ASSERT_TRUE(synth.start(std::as_bytes(std::span(testing::kShortSong))));
  std::vector<int16_t> chunk(2 * 1024);
  size_t frames = 0;
  int peak = 0;
  while (synth.songPlaying() && frames < 20u * FluidSynthesizer::kSampleRate) {
    synth.render(chunk);
    for (int16_t s : chunk) peak = std::max(peak, std::abs(int{s}));
    frames += chunk.size() / 2;
  }
  EXPECT_FALSE(synth.songPlaying());
  EXPECT_LE(peak, 2);  // the dither of the 16-bit conversion, nothing more
  EXPECT_GE(frames, FluidSynthesizer::kSampleRate / 4u);  // not before its note was over
}

} // namespace
} // namespace nibbla
