#pragma once
// The hidden items: an extra turn, a money count-up and a star burst.
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr int32_t kMoneyItemPerRound = 5000;
inline constexpr int32_t kMoneyItemMax = 75000;
inline constexpr int32_t kMoneyItemSteps = 250;
inline constexpr uint32_t kStarConvertDelayMs = 2000;

void StartItemEvent(GameContext& ctx, int cell);
void RunItemEvent(GameContext& ctx);
void EndItemEvent(GameContext& ctx);

} // namespace vorla
