/*
 * Merges one in-memory picture onto another pixel by pixel, so the target shows through wherever
 * the source is exact black.
 */
#include "vorla/render/picture_copy.h"

#include <algorithm>

namespace vorla {

void CopyKeyedPixels(platform::Image& target, const platform::Image& source, int x, int y) {
  // With y = -5 the rows start at source row 5, so no target coordinate goes negative.
  for (int sy = std::max(0, -y); sy < source.height && y + sy < target.height; ++sy)
    for (int sx = std::max(0, -x); sx < source.width && x + sx < target.width; ++sx) {
      const uint8_t* p = source.at(sx, sy);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      uint8_t* d = target.at(x + sx, y + sy);
      d[0] = p[0], d[1] = p[1], d[2] = p[2], d[3] = 255;
    }
}

} // namespace vorla
