#pragma once
// Launching a bought weapon at FocusCell and running its effect frame by
// frame until it ends. The effects wait on animation frames, which the rules
// step on the clock themselves, so a weapon plays out the same with or
// without drawing.
#include "vorla/rules/game_context.h"

namespace vorla {

// Sets up the effect of `weapon` at FocusCell (the targeting click).
void LaunchWeapon(GameContext& ctx, int weapon);

} // namespace vorla
