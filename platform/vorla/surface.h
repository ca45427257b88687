#pragma once
#include <filesystem>
#include <string>

#include "platform/common/gl_handles.h"
#include "platform/common/image.h"

namespace vorla_platform {

// A picture the game blits from: its pixels, and a GL texture mirror of them.
// A colour-keyed surface treats exact black (0, 0, 0) as transparent: those
// texels never draw, whatever the blend mode.
class Surface {
public:
  Surface() = default;
  Surface(platform::Image pixels, bool colourKey);
  // A blank surface: every pixel black (transparent when keyed).
  Surface(int width, int height, bool colourKey);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool colourKey() const { return m_colourKey; }
  const platform::Image& pixels() const { return m_pixels; }
  // Uploads the pixels that changed since the last upload: the first call
  // sends them all, later ones only the dirty rectangle.
  GLuint texture();
  void markDirty() { markDirty(0, 0, width(), height()); }
  // Grows the dirty rectangle to cover x, y, w, h (clipped to the surface).
  void markDirty(int x, int y, int w, int h);
  platform::Image& editPixels() {
    markDirty();
    return m_pixels;
  }
  // Pixels for writing inside x, y, w, h only: just that rectangle uploads again.
  platform::Image& editPixels(int x, int y, int w, int h) {
    markDirty(x, y, w, h);
    return m_pixels;
  }
  // Writes `rgb` (0xRRGGBB) into a rectangle, clipped to the surface.
  void fillRect(int x, int y, int w, int h, uint32_t rgb);
  // For a picture that is only ever drawn: uploads it and frees the pixel
  // copy, keeping the size. pixels() is empty afterwards and the surface
  // must not be written again.
  void releasePixels();

private:
  platform::Image m_pixels;
  int m_width = 0, m_height = 0;
  platform::GlTexture m_texture;
  bool m_colourKey = false;
  // The dirty rectangle, empty when the texture mirrors the pixels.
  int m_dirtyLeft = 0, m_dirtyTop = 0, m_dirtyRight = 0, m_dirtyBottom = 0;
};

// Nearest-pixel scaling keeps the colour key exact at any size; an image
// already of that size comes back as it is, without a copy.
platform::Image scaleNearest(platform::Image source, int width, int height);

} // namespace vorla_platform
