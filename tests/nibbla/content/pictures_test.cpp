#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/common/paths.h"
#include "platform/nibbla/tga_image.h"

namespace nibbla {
namespace {

// The HUD pictures, bonus icons and loading bar are drawn over the 3D view:
// each has a see-through border (its corners) and a solid middle.
TEST(NibblaPictures, HudAndBonusPicturesHaveAlpha) {
  struct Case {
    const char* file;
    int width, height;
  };
  const Case cases[] = {{"heart.tga", 128, 128},     {"bugs.tga", 128, 128},      {"clock.tga", 128, 128},
                        {"superspeed.tga", 64, 64},  {"armour.tga", 64, 64},      {"glue1.tga", 64, 64},
                        {"fastshoot.tga", 64, 64},   {"2bullet.tga", 64, 64},     {"4_sides.tga", 64, 64},
                        {"progressbar.tga", 256, 32}};
  const std::filesystem::path folder = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "textures";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto bytes = platform::readFileBytes(folder / c.file);
    ASSERT_TRUE(bytes.has_value());
    const platform::Image image = nibbla_platform::decodeTga(*bytes, c.file);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
      EXPECT_EQ(image.at(x, y)[3], 0) << x << "," << y;
    EXPECT_EQ(image.at(c.width / 2, c.height / 2)[3], 255);
  }
}

} // namespace
} // namespace nibbla
