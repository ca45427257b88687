#pragma once
// The groups of pictures vorla shows; each painter writes its files into
// images/ of the data folder.
#include <string>

#include "content/common/canvas.h"
#include "content/common/output_folder.h"

namespace vorla_pictures {

inline constexpr float kPi = 3.14159265f;

// The seven player colours as the game tints with them, then the mines.
extern const content::Rgba kPlayerColours[7];

// Writes `canvas` as images/<name> (24-bit BMP).
void save(const content::OutputFolder& out, const std::string& name, const content::Canvas& canvas);

// The board finds the cell under the pointer by the nearest cell centre
// (the next column's centre lies 47 across and 27 down, the next row's 54
// down; on a tie the cell earlier in column-then-row order wins). Tiles,
// the hover glow and the target marker take their hexagon from that rule,
// so picture and pointer agree to the pixel and neighbouring tiles meet
// without gap or overlap. The cell's centre is pixel (31, 31) of its tile.
struct CellDepth {
  float inside;   // pixels from the cell's edge, negative outside
  float nx, ny;   // outward normal of the nearest edge
};
CellDepth cellDepth(int x, int y);

void paintTitle(const content::OutputFolder& out);
void paintTiles(const content::OutputFolder& out);
void paintEffects(const content::OutputFolder& out);
void paintGlyphs(const content::OutputFolder& out);
void paintScreens(const content::OutputFolder& out);
void paintBackdrops(const content::OutputFolder& out);
// The game's icon at every desktop size, into icons/ (not images/).
void paintIcon(const content::OutputFolder& out);

} // namespace vorla_pictures
