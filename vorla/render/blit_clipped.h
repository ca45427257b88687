#pragma once
// Colour-keyed copy to the back buffer, clipped to the screen rectangle.
#include "vorla/render/render_layer.h"

namespace vorla {

void BlitClipped(RenderLayer& layer, int x, int y, int width, int height, Surface& source, float scale,
                 Rect sourceRect);

} // namespace vorla
