#pragma once
#include <string>
#include <vector>

#include "platform/common/image.h"

namespace nibbla_content {

// The bitmap font: 16 x 7 cells of 32 x 36.57 pixels on a 512 x 256 atlas,
// white glyphs on transparent, each at the left of its cell; widths are the
// fraction of a cell each glyph advances.
struct FontAtlas {
  platform::Image atlas;
  std::vector<float> widths;
};
FontAtlas paintFontAtlas();

// font_size.dat: one width per line.
std::string formatWidths(const std::vector<float>& widths);

} // namespace nibbla_content
