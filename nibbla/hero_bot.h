#pragma once
// The computer hero of --autoplay (the attract mode and our soak test). It
// presses the same keys a player would: it walks the cheapest path to the
// nearest food or bonus, keeping away from monsters, live traps and gun
// lines, and fires at monsters in its line.
#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

class HeroBot {
public:
  // The keys for this frame.
  KeyState steer(const GameState& game);

private:
  int m_lastDirection = -1;
};

} // namespace nibbla
