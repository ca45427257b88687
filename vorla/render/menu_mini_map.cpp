// The board preview: every cell's tile shrunk to 12 x 12 pixels, the columns
// 9 pixels apart and each shifted 5 pixels down against its left neighbour,
// as the hex rhombus lies on the board.
#include <algorithm>

#include "vorla/render/menu_screens.h"

namespace vorla {
namespace {

constexpr int kPreviewCell = 12;

// Nearest-pixel stretch of `source` (clipped to the sheet) into a square of
// `target` at (x, y); black source pixels are the colour key and stay out.
void StretchKeyed(const platform::Image& sheet, Rect source, platform::Image& target, int x, int y, int size) {
  source.left = std::max(source.left, 0);
  source.top = std::max(source.top, 0);
  source.right = std::min(source.right, sheet.width);
  source.bottom = std::min(source.bottom, sheet.height);
  const int w = source.right - source.left, h = source.bottom - source.top;
  if (w <= 0 || h <= 0) return;
  for (int dy = 0; dy < size; ++dy) {
    const int ty = y + dy;
    if (ty < 0 || ty >= target.height) continue;
    for (int dx = 0; dx < size; ++dx) {
      const int tx = x + dx;
      if (tx < 0 || tx >= target.width) continue;
      const uint8_t* from = sheet.at(source.left + dx * w / size, source.top + dy * h / size);
      if (from[0] == 0 && from[1] == 0 && from[2] == 0) continue;
      uint8_t* to = target.at(tx, ty);
      to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
    }
  }
}

} // namespace

void MenuScreens::BuildMiniMap() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  // The board may be loaded before the pictures are.
  if (!layer.pictures.MiniMap || !layer.pictures.BoardTiles) return;
  platform::Image& preview = layer.pictures.MiniMap->editPixels();
  std::fill(preview.pixels.begin(), preview.pixels.end(), uint8_t{0});
  const platform::Image& sheet = layer.pictures.BoardTiles->pixels();
  if (sheet.empty()) return;
  for (int c = 1; c <= kBoardSize; ++c)
    for (int r = 1; r <= kBoardSize; ++r) {
      const CellRecord& cell = s.Cells[CellIndex(c, r)];
      if (!cell.Exists || cell.Tile > kLastTileRect) continue;
      StretchKeyed(sheet, layer.TileRects[cell.Tile], preview, (c - 1) * 9, (c + 2 * r - 3) * 5, kPreviewCell);
    }
}

void MenuScreens::DrawMiniMap(int x, int y) {
  const SurfacePtr& preview = m_dc.layer.pictures.MiniMap;
  if (preview) Blit(preview, x, y, {0, 0, preview->width(), preview->height()});
}

} // namespace vorla
