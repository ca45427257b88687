#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/vorla/surface.h"

namespace vorla_platform {

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};

// The flip chain's back buffer as the game sees it: logical pixels with the
// origin at the top left. A null display (no window) accepts every call and
// draws nothing, and reads no picture files.
class Display {
public:
  explicit Display(bool drawing) : m_canDraw(drawing), m_drawing(drawing) {}

  bool drawing() const { return m_drawing; }
  // Frames that are run but not shown (fast-forward) draw nothing, as a
  // null display does; a null display stays one either way.
  void setSuspended(bool suspended) { m_drawing = m_canDraw && !suspended; }
  void setSize(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }

  // Loads a BMP scaled to width x height. A null display returns a blank
  // surface of that size without touching the file. Throws std::runtime_error
  // naming the file when it cannot be read.
  std::shared_ptr<Surface> loadSurface(const std::filesystem::path& path, int width, int height, bool colourKey);

  // Sets the 2D projection for the frame; call after the window's beginFrame.
  void beginFrame();
  void clear(Colour colour);
  // Copies a rectangle of `source` to (x, y) at 1:1; keyed texels are skipped.
  void bltFast(int x, int y, Surface& source, int srcX, int srcY, int srcW, int srcH);
  // Copies a rectangle of `source` stretched to dstW x dstH at (x, y); keyed texels are skipped.
  void blt(int x, int y, int dstW, int dstH, Surface& source, int srcX, int srcY, int srcW, int srcH);

private:
  bool m_canDraw;
  bool m_drawing;
  int m_width = 800;
  int m_height = 600;
};

} // namespace vorla_platform
