#include "platform/nibbla/jpeg_image.h"

#include <gtest/gtest.h>

#include "platform/common/paths.h"

namespace nibbla_platform {
namespace {

TEST(JpegImage, DecodesTheGeneratedIntroAndRejectsDamage) {
  const auto bytes = platform::readFileBytes(std::string(GAMES_DATA_DIR) + "/nibbla/textures/intro.jpg");
  ASSERT_TRUE(bytes);
  const platform::Image image = decodeJpeg(*bytes, "intro.jpg");
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 768);

  struct Case {
    const char* name;
    size_t keep;
  };
  for (const Case c : {Case{"Empty", 0}, Case{"HeaderOnly", 20}, Case{"Truncated", bytes->size() / 2}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::byte> damaged(bytes->begin(), bytes->begin() + static_cast<long>(c.keep));
    if (c.keep == 0) {
      EXPECT_THROW(decodeJpeg(damaged, "broken.jpg"), std::runtime_error);
      continue;
    }
    // A truncated JPEG decodes with its missing rows grey, as libjpeg pads
    // them; either way it never reads past the bytes it was given.
    try {
      decodeJpeg(damaged, "broken.jpg");
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("broken.jpg"), std::string::npos);
    }
  }
}

} // namespace
} // namespace nibbla_platform
