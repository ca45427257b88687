#pragma once
// Phase changes the keys and the rules share.
#include "vorla/rules/game_context.h"

namespace vorla {

// Leaves a game (or its results) for the set-up screen with the chosen
// board rebuilt.
void ReturnToSetup(GameContext& ctx);
// F3: statistics of a running game, back to it, or out of a finished one.
void ToggleResults(GameContext& ctx);

} // namespace vorla
