/*
 * Looks up carried bonuses by kind alone, ignoring their remaining time.
 */
#include "nibbla/world/game_state.h"

namespace nibbla {

size_t GameState::findActiveBonus(int kind) const {
  for (size_t i = 0; i < activeBonuses.size(); ++i)
    if (activeBonuses[i].kind == kind) return i;
  return kNoBonus;
}

} // namespace nibbla
