/*
 * Draws part of a surface at a screen position, cut to the layer's ScreenRect. The destination is
 * clipped first, the source is trimmed to match, and the display then copies it directly or
 * stretches it when scale is not 1.
 */
#include "vorla/render/blit_clipped.h"

#include <algorithm>

#include "vorla/rules/arithmetic.h"

namespace vorla {

void BlitClipped(RenderLayer& layer, int x, int y, int width, int height, Surface& source, float scale,
                 Rect sourceRect) {
  const Rect& screen = layer.ScreenRect;
  const Rect dest{x, y, x + width, y + height};
  const Rect clipped{std::max(dest.left, screen.left), std::max(dest.top, screen.top),
                     std::min(dest.right, screen.right), std::min(dest.bottom, screen.bottom)};
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
  // Trim the source by as much as each destination edge lost.
  sourceRect.left += clipped.left - dest.left;
  // Trimming is one source pixel per destination pixel: a y of -10 on a screen starting at 0 skips
  // the first 10 source rows. sourceRect is a copy, so the caller's rectangle stays unchanged.
  sourceRect.top += clipped.top - dest.top;
  sourceRect.right -= dest.right - clipped.right;
  sourceRect.bottom -= dest.bottom - clipped.bottom;
  const int srcW = sourceRect.right - sourceRect.left, srcH = sourceRect.bottom - sourceRect.top;
  // The trim can use up a source rectangle smaller than width by height.
  if (srcW <= 0 || srcH <= 0) return;
  if (scale != 1) {
    const int right = RoundHalfEven(width * scale + clipped.left);
    const int bottom = RoundHalfEven(height * scale + clipped.top);
    layer.display.blt(clipped.left, clipped.top, right - clipped.left, bottom - clipped.top, source,
                      sourceRect.left, sourceRect.top, srcW, srcH);
  } else {
    layer.display.bltFast(clipped.left, clipped.top, source, sourceRect.left, sourceRect.top, srcW, srcH);
  }
}

} // namespace vorla
