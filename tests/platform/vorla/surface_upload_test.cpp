/*
 * Checks that a surface's GL texture agrees with its pixels in main memory after fills, clipped
 * fills, tall pictures and the release of those pixels. Each test changes a surface, then reads
 * the whole texture back and compares it texel by texel. A headless window is opened first because
 * the GL calls need a current context.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/vorla/surface.h"
#include "tests/support/headless_gl.h"

namespace vorla_platform {
namespace {

// No test asks for an upload, so texture() has to hand back a texture that already holds the
// earlier fills. Pack alignment 1 returns rows without padding, as the y * width + x indexing in
// the callers expects.
std::vector<uint8_t> ReadTexture(Surface& surface) {
  std::vector<uint8_t> texels(static_cast<size_t>(surface.width()) * surface.height() * 4);
  glBindTexture(GL_TEXTURE_2D, surface.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// Later uploads send only the dirty rectangle; the mirror must still match
// the pixels everywhere, with keyed black at alpha 0.
TEST(SurfaceUpload, DirtyRectangleKeepsTheMirrorExact) {
  auto window = test_support::openHeadlessWindow(64, 64);
  Surface surface(8, 8, true);
  surface.fillRect(0, 0, 8, 8, 0x102030);
  // The result is dropped on purpose: this read forces the first full upload, so the fills below
  // test a partial one.
  ReadTexture(surface);
  surface.fillRect(2, 3, 2, 2, 0x000000); // becomes keyed
  surface.fillRect(6, 6, 5, 5, 0xFF8000); // clipped to the surface
  const std::vector<uint8_t> texels = ReadTexture(surface);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const uint8_t* t = &texels[(static_cast<size_t>(y) * 8 + x) * 4];
      const uint8_t* p = surface.pixels().at(x, y);
      EXPECT_EQ(t[0], p[0]);
      EXPECT_EQ(t[1], p[1]);
      EXPECT_EQ(t[2], p[2]);
      const bool keyed = x >= 2 && x < 4 && y >= 3 && y < 5;
      EXPECT_EQ(t[3], keyed ? 0 : 255);
    }
  // The loop only compares texture and mirror, and would pass if both had missed the clipped fill.
  // This checks that the fill reached the corner.
  EXPECT_EQ(surface.pixels().at(7, 7)[0], 0xFF);
}

// A picture taller than one upload band, and a dirty rectangle that starts
// inside a band: every row lands in its own place, keyed black at alpha 0.
TEST(SurfaceUpload, TallPicturesUploadRowByRowIntoPlace) {
  auto window = test_support::openHeadlessWindow(64, 64);
  constexpr int kWidth = 3, kHeight = 200;
  platform::Image picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.pixels.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = picture.at(x, y);
      // Red holds the row number, and 199 still fits a byte, so a misplaced row shows up. Only
      // texel (0, 0) is black and therefore keyed.
      p[0] = uint8_t(y), p[1] = uint8_t(x * 50), p[2] = uint8_t(y / 2), p[3] = 255;
    }
  Surface surface(std::move(picture), true);
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<uint8_t> texels = ReadTexture(surface);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* t = &texels[(static_cast<size_t>(y) * kWidth + x) * 4];
        const uint8_t* p = surface.pixels().at(x, y);
        const bool keyed = p[0] == 0 && p[1] == 0 && p[2] == 0;
        ASSERT_TRUE(t[0] == p[0] && t[1] == p[1] && t[2] == p[2] && t[3] == (keyed ? 0 : 255))
            << x << "," << y;
      }
  };
  check("first upload");
  surface.fillRect(1, 50, 2, 100, 0xABCDEF);
  check("dirty rows 50..149");
}

TEST(SurfaceUpload, ReleasedPixelsKeepTheSizeAndTheTexture) {
  auto window = test_support::openHeadlessWindow(64, 64);
  Surface surface(4, 2, false);
  surface.fillRect(0, 0, 4, 2, 0x336699);
  // Nothing has read the texture yet, so the fill must still reach it although the pixels are
  // dropped here.
  surface.releasePixels();
  EXPECT_TRUE(surface.pixels().pixels.empty());
  EXPECT_EQ(surface.width(), 4);
  EXPECT_EQ(surface.height(), 2);
  const std::vector<uint8_t> texels = ReadTexture(surface);
  ASSERT_EQ(texels.size(), 4u * 2 * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    SCOPED_TRACE(i / 4);
    EXPECT_EQ(texels[i], 0x33);
    EXPECT_EQ(texels[i + 1], 0x66);
    EXPECT_EQ(texels[i + 2], 0x99);
    EXPECT_EQ(texels[i + 3], 255);
  }
}

} // namespace
} // namespace vorla_platform
