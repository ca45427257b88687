#pragma once
// Screen-wide effects: the faint title behind the board and the set-up
// screen, the screen-entry fade and the intro's flash.
#include "vorla/render/render_layer.h"

namespace vorla {

void DrawWatermark(RenderLayer& layer);
void FadeOut(GameState& s, RenderLayer& layer, float t);
void DrawFlash(RenderLayer& layer);

} // namespace vorla
