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

  int width() const { return m_pixels.width; }
  int height() const { return m_pixels.height; }
  bool colourKey() const { return m_colourKey; }
  const platform::Image& pixels() const { return m_pixels; }
  // Uploads the pixels to GL if they changed since the last upload.
  GLuint texture();
  void markDirty() { m_dirty = true; }
  platform::Image& editPixels() {
    m_dirty = true;
    return m_pixels;
  }

private:
  platform::Image m_pixels;
  platform::GlTexture m_texture;
  bool m_colourKey = false;
  bool m_dirty = true;
};

// Nearest-pixel scaling keeps the colour key exact at any size.
platform::Image scaleNearest(const platform::Image& source, int width, int height);

} // namespace vorla_platform
