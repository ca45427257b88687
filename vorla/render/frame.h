#pragma once
// The display's size and lifetime, and the start of each frame.
#include "vorla/render/render_layer.h"

namespace vorla {

// Sizes the back buffer from ScreenWidth x ScreenHeight (800 x 600 when unset).
void SetupDisplay(GameState& s, RenderLayer& layer);
void BeginFrame(RenderLayer& layer);
void ToggleResolution(GameState& s, RenderLayer& layer);
void ReleaseDisplay(RenderLayer& layer);

} // namespace vorla
