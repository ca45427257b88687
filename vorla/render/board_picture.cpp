/*
 * Builds one 64 x 64 mask from the board tiles and uses it to write or clear single cells in the
 * board picture. Setup has to run first, because painting and erasing both return at once while
 * the mask is empty. Both then touch only masked pixels, clipped to the picture, so overlapping
 * squares leave each other's corners alone.
 */
#include "vorla/render/board_picture.h"

#include <algorithm>

namespace vorla {
namespace {

bool IsBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

// The tiles cells show: the empty tile, the players' 7..48 and the mines 49..54.
constexpr int kBoardTiles[] = {0,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                               23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                               40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

} // namespace

void BoardPicture::Setup(const Surface* tiles, const TileRectTable& rects) {
  // Without a sheet the mask stays all zero but is no longer empty, so later paints and erases run
  // and change no pixel.
  m_footprint.assign(kTileSize * kTileSize, 0);
  if (!tiles) return;
  const platform::Image& sheet = tiles->pixels();
  for (const int tile : kBoardTiles) {
    const Rect& r = rects[tile];
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) {
        const int sx = r.left + x, sy = r.top + y;
        if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
        if (!IsBlack(sheet.at(sx, sy))) m_footprint[static_cast<size_t>(y * kTileSize + x)] = 1;
      }
  }
}

void BoardPicture::PaintTile(Surface& board, const Surface& tiles, const Rect& source, int x, int y) const {
  if (m_footprint.empty()) return;
  platform::Image& to = board.editPixels(x, y, kTileSize, kTileSize);
  const platform::Image& from = tiles.pixels();
  // Clips the tile to the board: at y = -10 the rows start at 10, and the last row stops at the
  // board's height.
  const int top = std::max(0, -y), bottom = std::min(kTileSize, to.height - y);
  const int left = std::max(0, -x), right = std::min(kTileSize, to.width - x);
  for (int ty = top; ty < bottom; ++ty)
    for (int tx = left; tx < right; ++tx) {
      if (!m_footprint[static_cast<size_t>(ty * kTileSize + tx)]) continue;
      uint8_t* out = to.at(x + tx, y + ty);
      const int sx = source.left + tx, sy = source.top + ty;
      const bool inside = sx >= 0 && sy >= 0 && sx < from.width && sy < from.height && sx < source.right &&
                          sy < source.bottom;
      // A masked pixel that is black or off the sheet is cleared rather than skipped, or the
      // previous tile would show through there.
      if (!inside || IsBlack(from.at(sx, sy))) {
        std::fill(out, out + 4, uint8_t{0});
        continue;
      }
      const uint8_t* in = from.at(sx, sy);
      out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
    }
}

void BoardPicture::EraseTile(Surface& board, int x, int y) const {
  if (m_footprint.empty()) return;
  platform::Image& to = board.editPixels(x, y, kTileSize, kTileSize);
  const int top = std::max(0, -y), bottom = std::min(kTileSize, to.height - y);
  const int left = std::max(0, -x), right = std::min(kTileSize, to.width - x);
  for (int ty = top; ty < bottom; ++ty)
    for (int tx = left; tx < right; ++tx)
      if (m_footprint[static_cast<size_t>(ty * kTileSize + tx)]) std::fill_n(to.at(x + tx, y + ty), 4, uint8_t{0});
}

} // namespace vorla
