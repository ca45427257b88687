#pragma once
// Players running out of balls, the end of the game and its figures.
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr int32_t kEliminationBonus = 50000;

void CheckEliminations(GameContext& ctx);
void RunElimination(GameContext& ctx);
void CollectStatistics(GameContext& ctx);

} // namespace vorla
