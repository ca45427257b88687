#pragma once
#include <nlohmann/json.hpp>

#include "vorla/rules/game_state.h"

namespace vorla {

// The state a test or a bug report needs: phase, turn, players and cells.
nlohmann::json DumpGameState(const GameState& s);

} // namespace vorla
