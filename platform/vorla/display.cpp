/*
 * Draws surfaces with fixed-function OpenGL in pixel coordinates, origin at the top left.
 * m_drawing gates the work: when it is off, surfaces come out blank at the requested size, and the
 * frame, clear and blit calls return before any GL call. setSize just stores the size; beginFrame
 * builds the projection from it, so a new size shows from the next beginFrame on.
 */
#include "platform/vorla/display.h"

#include <stdexcept>
#include <utility>

namespace vorla_platform {

void Display::setSize(int width, int height) {
  m_width = width;
  m_height = height;
}

std::shared_ptr<Surface> Display::loadSurface(const std::filesystem::path& path, int width, int height,
                                              bool colourKey) {
  platform::Image image;
  if (m_drawing) {
    std::string error;
    image = platform::loadBmp(path, error);
    if (image.empty()) throw std::runtime_error(error);
    image = scaleNearest(std::move(image), width, height);
  } else {
    image.width = width;
    image.height = height;
    // Four zero bytes per pixel. The file is not opened on this path, so a missing one goes
    // unreported. The cast comes first so the product is computed in size_t.
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  }
  return std::make_shared<Surface>(std::move(image), colourKey);
}

void Display::beginFrame() {
  if (!m_drawing) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom and top are swapped so that y grows downwards.
  glOrtho(0, m_width, m_height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
}

void Display::clear(Colour c) {
  if (!m_drawing) return;
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Display::bltFast(int x, int y, Surface& source, int srcX, int srcY, int srcW, int srcH) {
  // Equal source and target sizes mean the copy is not scaled.
  blt(x, y, srcW, srcH, source, srcX, srcY, srcW, srcH);
}

void Display::blt(int x, int y, int dstW, int dstH, Surface& source, int srcX, int srcY, int srcW, int srcH) {
  // An empty surface would make the divisions below divide by zero.
  if (!m_drawing || source.width() <= 0 || source.height() <= 0) return;
  // Texture coordinates are fractions of the surface: srcX 32 and srcW 32 on a width of 128 give
  // u0 = 0.25 and u1 = 0.5.
  const float u0 = float(srcX) / source.width(), v0 = float(srcY) / source.height();
  const float u1 = float(srcX + srcW) / source.width(), v1 = float(srcY + srcH) / source.height();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, source.texture());
  // Blits copy texels: point sampling, whatever filter the quads last used.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Replacing ignores the current GL colour, so earlier drawing cannot tint the blit.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // The colour key: a keyed texel has alpha 0 and fails this test in every blend mode.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(u0, v0);
  glVertex2i(x, y);
  glTexCoord2f(u1, v0);
  glVertex2i(x + dstW, y);
  glTexCoord2f(u1, v1);
  glVertex2i(x + dstW, y + dstH);
  glTexCoord2f(u0, v1);
  glVertex2i(x, y + dstH);
  glEnd();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
}

} // namespace vorla_platform
