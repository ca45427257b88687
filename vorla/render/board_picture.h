#pragma once
// Painting single tiles into the pre-painted board picture. Neighbouring
// cells' 64 x 64 squares overlap (the hexagons interlock), so a tile never
// writes its whole square: it writes the hexagon footprint every tile of the
// sheet shares, which replaces what the cell showed before (a smaller ball
// count leaves nothing behind) without touching the neighbours' corners.
#include <cstdint>
#include <vector>

#include "vorla/render/render_layer.h"

namespace vorla {

class BoardPicture {
public:
  static constexpr int kTileSize = 64;

  // Learns the footprint: every pixel any board tile of the sheet covers.
  void Setup(const Surface* tiles, const TileRectTable& rects);
  // The tile `source` of the sheet with its top-left at board pixel (x, y);
  // black tile pixels become transparent. Only that square uploads again.
  void PaintTile(Surface& board, const Surface& tiles, const Rect& source, int x, int y) const;
  // Leaves the footprint at (x, y) transparent.
  void EraseTile(Surface& board, int x, int y) const;

private:
  std::vector<uint8_t> m_footprint; // kTileSize x kTileSize, 1 = covered
};

} // namespace vorla
