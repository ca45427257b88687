/*
 * Paints the cells into a picture covering the whole hit map and copies the visible part to the
 * display. Draw() calls Repaint() only when a redraw hook has set m_dirty or no picture exists, so
 * moving the view alone costs just a copy.
 */
#include "vorla/plain_board_view.h"

#include <algorithm>

namespace vorla {
namespace {

// Owner colours 0..8: empty, the seven players, mines.
constexpr uint8_t kOwnerColour[9][3] = {{70, 80, 110},  {230, 60, 60}, {60, 120, 240}, {70, 200, 80}, {240, 210, 60},
                                        {200, 90, 220}, {60, 210, 210}, {245, 140, 50}, {150, 150, 150}};

} // namespace

void PlainBoardView::Repaint() {
  if (!m_board) {
    platform::Image image;
    image.width = kHitMapWidth;
    image.height = kHitMapHeight;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    m_board = std::make_unique<vorla_platform::Surface>(std::move(image), true);
  }
  platform::Image& image = m_board->editPixels();
  const auto& map = m_state.CellHitMap;
  // Leaving here keeps m_dirty set, so the next Draw() tries again once the hit map has its full
  // size.
  if (map.size() != static_cast<size_t>(kHitMapWidth) * kHitMapHeight) return;
  for (int y = 0; y < kHitMapHeight; ++y)
    for (int x = 0; x < kHitMapWidth; ++x) {
      const size_t at = static_cast<size_t>(y) * kHitMapWidth + x;
      const int cell = map[at];
      uint8_t* px = image.at(x, y);
      const CellRecord& c = m_state.Cells[cell];
      if (cell == 0 || !c.Exists) {
        px[0] = px[1] = px[2] = px[3] = 0;
        continue;
      }
      // Hexagon edges: a pixel whose right or lower neighbour is another cell.
      const bool edge = (x + 1 < kHitMapWidth && map[at + 1] != cell) ||
                        (y + 1 < kHitMapHeight && map[at + kHitMapWidth] != cell);
      // An owner outside 0..8 takes the nearest row, which keeps the table index in range.
      const int owner = std::clamp(c.Owner, 0, 8);
      // Inside a cell, 0 balls give 0.45, 3 give 0.725 and 6 or more give 1.0; a red of 230 with 3
      // balls becomes 166.
      const float shade = edge ? 0.35f : 0.45f + 0.55f * std::min(c.Balls, 6) / 6.0f;
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>(std::max(1.0f, kOwnerColour[owner][k] * shade));
      if (c.FireSlot != 0 && !edge) px[0] = 255;
      px[3] = 255;
    }
  m_dirty = false;
}

void PlainBoardView::Draw() {
  if (!m_display.drawing()) return;
  if (m_dirty || !m_board) Repaint();
  if (!m_board) return;
  const Rect& v = m_state.View;
  // A View.left of -20 gives srcX 0 and a destination x of 20, so the part of the screen beyond
  // the map is left alone.
  const int srcX = std::max(0, v.left), srcY = std::max(0, v.top);
  const int endX = std::min(kHitMapWidth, v.left + m_state.ScreenWidth);
  const int endY = std::min(kHitMapHeight, v.top + m_state.ScreenHeight);
  if (endX <= srcX || endY <= srcY) return;
  m_display.bltFast(srcX - v.left, srcY - v.top, *m_board, srcX, srcY, endX - srcX, endY - srcY);
}

} // namespace vorla
