#include "platform/vorla/surface.h"

namespace vorla_platform {

Surface::Surface(platform::Image pixels, bool colourKey) : m_pixels(std::move(pixels)), m_colourKey(colourKey) {}

GLuint Surface::texture() {
  if (!m_texture) m_texture = platform::GlTexture::create();
  if (m_dirty) {
    platform::Image upload = m_pixels;
    for (size_t i = 0; i < upload.pixels.size(); i += 4) {
      const bool keyed = m_colourKey && upload.pixels[i] == 0 && upload.pixels[i + 1] == 0 && upload.pixels[i + 2] == 0;
      upload.pixels[i + 3] = keyed ? 0 : 255;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.width, upload.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 upload.pixels.data());
    m_dirty = false;
  }
  return m_texture.name();
}

platform::Image scaleNearest(const platform::Image& source, int width, int height) {
  if (source.width == width && source.height == height) return source;
  platform::Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* s = source.at(x * source.width / width, y * source.height / height);
      uint8_t* d = out.at(x, y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = s[3];
    }
  return out;
}

} // namespace vorla_platform
