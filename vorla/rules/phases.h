#pragma once
// Phase changes the keys and the rules share.
#include "vorla/rules/game_context.h"

namespace vorla {

// Leaves a game (or its results) for the set-up screen with the chosen
// board rebuilt.
void ReturnToSetup(GameContext& ctx);
// F3: statistics of a running game, back to it, or out of a finished one.
void ToggleResults(GameContext& ctx);

// A game is running and no human is left in it (every game of --autoplay):
// there is nothing to do but watch, so Space may fast-forward it.
bool FastForwardOffered(const GameState& s);
// Space: fast-forward on or off while it is offered.
void ToggleFastForward(GameState& s);

} // namespace vorla
