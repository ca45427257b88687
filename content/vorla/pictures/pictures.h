#pragma once
// The groups of pictures vorla shows; each painter writes its files into
// images/ of the data folder.
#include <string>
#include <vector>

#include "content/common/canvas.h"
#include "content/common/output_folder.h"

namespace vorla_pictures {

inline constexpr float kPi = 3.14159265f;

// The seven player colours as the game tints with them, then the mines.
extern const content::Rgba kPlayerColours[7];

// Writes `canvas` as images/<name> (24-bit BMP).
void save(const content::OutputFolder& out, const std::string& name, const content::Canvas& canvas);

// The flat-topped board hexagon of a 64 x 64 tile, centred at (cx, cy) and
// `scale` times the size the board's cell spacing gives.
std::vector<content::Point> hexagon(float cx, float cy, float scale = 1.0f);

void paintTitle(const content::OutputFolder& out);
void paintTiles(const content::OutputFolder& out);
void paintEffects(const content::OutputFolder& out);
void paintGlyphs(const content::OutputFolder& out);
void paintScreens(const content::OutputFolder& out);
void paintBackdrops(const content::OutputFolder& out);

} // namespace vorla_pictures
