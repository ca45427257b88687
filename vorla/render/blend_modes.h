#pragma once
// Blend and filter states of the render layer's device.
#include "vorla/render/render_layer.h"

namespace vorla {

void SetBlend(RenderLayer& layer, bool on, int mode);
void SetFilter(RenderLayer& layer, bool linear);

} // namespace vorla
