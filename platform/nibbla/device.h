#pragma once
#include <cstdint>

#include "platform/common/gl_handles.h"
#include "platform/common/image.h"

namespace nibbla_platform {

// The Direct3D device as the game sees it: a back buffer of the window's
// logical size, cleared and drawn with pre-transformed (screen-space)
// vertices. A null device (no window) accepts every call and draws nothing.
class Device {
public:
  explicit Device(bool drawing) : m_drawing(drawing) {}

  bool drawing() const { return m_drawing; }
  void setBackBufferSize(int width, int height);
  int backBufferWidth() const { return m_width; }
  int backBufferHeight() const { return m_height; }

  // Clears colour (0xAARRGGBB) and depth.
  void clear(uint32_t argb);
  void beginScene();
  void endScene() {}

  platform::GlTexture createTexture(const platform::Image& image);
  // Draws `texture` on the screen rectangle (x, y, w, h) in back-buffer pixels.
  void drawScreenQuad(const platform::GlTexture& texture, float x, float y, float w, float h);

private:
  bool m_drawing;
  int m_width = 1024;
  int m_height = 768;
};

} // namespace nibbla_platform
