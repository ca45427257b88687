#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/vorla/surface.h"
#include "tests/support/headless_gl.h"

namespace vorla_platform {
namespace {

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
  EXPECT_EQ(surface.pixels().at(7, 7)[0], 0xFF);
}

} // namespace
} // namespace vorla_platform
