/*
 * Holds RGBA pixels in memory and mirrors them lazily in a GL texture. Writes only grow one dirty
 * rectangle; texture() later converts that area, turning the colour key into alpha, uploads it and
 * empties the rectangle. Drawing code therefore has to fetch the name through texture() after a
 * write, with a GL context current. Dropping the pixel copy ends the writable phase and leaves the
 * texture as the sole holder of the picture.
 */
#include "platform/vorla/surface.h"

#include <algorithm>
#include <cassert>

namespace vorla_platform {
namespace {

// The texel's alpha carries the colour key: 0 where a keyed surface is black.
void copyKeyed(const uint8_t* from, uint8_t* to, bool colourKey) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
  // The alpha stored in the source pixel is ignored. On a keyed surface (0, 0, 0) gets 0 while (1,
  // 0, 0) gets 255.
  to[3] = colourKey && from[0] == 0 && from[1] == 0 && from[2] == 0 ? 0 : 255;
}

// Rows converted and sent per glTexSubImage2D: the staging copy stays small
// (the 750 x 1200 board would otherwise need 3.6 MB for every full upload).
constexpr int kUploadRows = 64;

} // namespace

// m_pixels is declared before m_width and m_height, so it is initialised first and the sizes can
// be read from it.
Surface::Surface(platform::Image pixels, bool colourKey)
    : m_pixels(std::move(pixels)), m_width(m_pixels.width), m_height(m_pixels.height), m_colourKey(colourKey) {
  markDirty();
}

Surface::Surface(int width, int height, bool colourKey)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_colourKey(colourKey) {
  m_pixels.width = m_width;
  m_pixels.height = m_height;
  m_pixels.pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
  markDirty();
}

void Surface::markDirty(int x, int y, int w, int h) {
  assert(!m_pixels.empty() || width() == 0 || height() == 0 ||
         !"a surface whose pixels were released is drawn from only; keep the pixels to write it");
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + w, width()), bottom = std::min(y + h, height());
  // A rectangle wholly outside the surface must stop here, or merging its inverted edges would
  // distort the bounds.
  if (left >= right || top >= bottom) return;
  // An empty rectangle is replaced, not merged: its zeros would drag the left and top edges to 0.
  if (m_dirtyLeft >= m_dirtyRight) {
    m_dirtyLeft = left, m_dirtyTop = top, m_dirtyRight = right, m_dirtyBottom = bottom;
    return;
  }
  m_dirtyLeft = std::min(m_dirtyLeft, left);
  m_dirtyTop = std::min(m_dirtyTop, top);
  m_dirtyRight = std::max(m_dirtyRight, right);
  m_dirtyBottom = std::max(m_dirtyBottom, bottom);
}

// The alpha written here does not protect black: filling a keyed surface with 0x000000 makes the
// area transparent.
void Surface::fillRect(int x, int y, int w, int h, uint32_t rgb) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + w, width()), bottom = std::min(y + h, height());
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      uint8_t* p = m_pixels.at(px, py);
      p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
    }
  markDirty(x, y, w, h);
}

GLuint Surface::texture() {
  const bool fresh = !m_texture;
  if (fresh) {
    m_texture = platform::GlTexture::create();
    // A new texture has no contents yet, so everything must be sent, whatever was marked before.
    markDirty();
  }
  if (m_dirtyLeft >= m_dirtyRight) return m_texture.name();
  const int w = m_dirtyRight - m_dirtyLeft, h = m_dirtyBottom - m_dirtyTop;
  glBindTexture(GL_TEXTURE_2D, m_texture.name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // This only allocates storage; the bands below fill it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  // Sized for the tallest band and reused: 150 dirty rows go out as 64, 64 and 22.
  std::vector<uint8_t> upload(static_cast<size_t>(w) * std::min(h, kUploadRows) * 4);
  for (int band = 0; band < h; band += kUploadRows) {
    const int rows = std::min(kUploadRows, h - band);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < w; ++x)
        copyKeyed(m_pixels.at(m_dirtyLeft + x, m_dirtyTop + band + y),
                  &upload[(static_cast<size_t>(y) * w + x) * 4], m_colourKey);
    glTexSubImage2D(GL_TEXTURE_2D, 0, m_dirtyLeft, m_dirtyTop + band, w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    upload.data());
  }
  m_dirtyLeft = m_dirtyTop = m_dirtyRight = m_dirtyBottom = 0;
  return m_texture.name();
}

void Surface::releasePixels() {
  // Pending changes must be uploaded before the pixels go. The dirty rectangle is then empty, so
  // later texture() calls return the name without reading pixels.
  texture();
  m_pixels = platform::Image();
}

platform::Image scaleNearest(platform::Image source, int width, int height) {
  if (source.width == width && source.height == height) return source; // moved out, not copied
  platform::Image out;
  if (width <= 0 || height <= 0 || source.empty()) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer division rounds down and stays below the source size, as x < width. Going from 3
      // columns to 2 reads columns 0 and 1; from 4 to 8, column 7 reads 3.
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
