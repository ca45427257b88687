// The generated effect sequences: every frame decodes, frames of a sequence
// share one size and are not blank, and a contact sheet of each goes to
// build/screenshots/ for people to judge.
#include <gtest/gtest.h>

#include "platform/common/paths.h"
#include "platform/nibbla/texture_loader.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

platform::Image readTexture(const std::string& name) {
  const auto bytes = platform::readFileBytes(std::string(GAMES_DATA_DIR) + "/nibbla/textures/" + name);
  if (!bytes) return {};
  return nibbla_platform::decodeImageFile(*bytes, name);
}

TEST(EffectFrames, SequencesAreCompleteAndVisible) {
  struct Sequence {
    const char* base;
    int count;
    const char* extension;
  };
  const Sequence sequences[] = {{"fx1_", 9, "jpg"},        {"e1_a", 8, "jpg"},  {"me_", 16, "jpg"}, {"smoka", 13, "jpg"},
                                {"nm1", 10, "jpg"},        {"p1", 10, "jpg"},   {"ea", 10, "jpg"},  {"born_effect", 4, "jpg"},
                                {"lightning1_", 8, "jpg"}, {"carflr1", 1, "jpg"}, {"carflr2", 1, "jpg"},
                                {"fire_ball", 1, "tga"},   {"sled1", 1, "tga"}, {"shade", 1, "tga"}, {"blow001", 1, "jpg"}};
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.base);
    std::vector<platform::Image> frames;
    for (int i = 0; i < s.count; ++i) {
      // Single pictures here carry their number in the name (carflr10, blow0010).
      const std::string name = std::string(s.base) + (s.count > 1 ? std::to_string(i) : "0") + "." + s.extension;
      frames.push_back(readTexture(s.count > 1 || s.extension == std::string("jpg") ? name : std::string(s.base) + "." + s.extension));
      ASSERT_FALSE(frames.back().empty()) << name;
      EXPECT_EQ(frames.back().width, frames.front().width);
      EXPECT_EQ(frames.back().height, frames.front().height);
    }
    // Lit or opaque somewhere: the first frame of every sequence shows something.
    int brightest = 0;
    for (size_t p = 0; p < frames.front().pixels.size(); p += 4)
      brightest = std::max({brightest, int(frames.front().pixels[p]), int(frames.front().pixels[p + 3] == 255 ? 0 : 255 - frames.front().pixels[p + 3])});
    EXPECT_GT(brightest, 100);

    platform::Image sheet;
    sheet.width = frames.front().width * s.count;
    sheet.height = frames.front().height;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    for (int i = 0; i < s.count; ++i)
      for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < frames[i].width; ++x) {
          const uint8_t* from = frames[i].at(x, y);
          uint8_t* to = sheet.at(i * frames[i].width + x, y);
          // Alpha sprites are shown over mid grey so their shape shows.
          const float a = from[3] / 255.0f;
          for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(from[c] * a + 128 * (1 - a));
          to[3] = 255;
        }
    test_support::saveScreenshot(sheet, std::string("effect_") + s.base);
  }
}

} // namespace
} // namespace nibbla
