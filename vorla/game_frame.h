#pragma once
// One frame of the current phase: the rules and the drawing in the order the
// game runs them. The program's loops and the screen tests both use it.
#include "vorla/render/game_drawing.h"

namespace vorla {

// One intro frame: backdrop, intro screen, mouse, cursor.
void RunIntroFrame(GameContext& ctx, GameDrawing& drawing);
// One frame of GameMode (set-up, fly-in, play, results).
void RunPhaseFrame(GameContext& ctx, GameDrawing& drawing);

} // namespace vorla
