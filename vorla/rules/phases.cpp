#include "vorla/rules/phases.h"

#include "vorla/rules/board_setup.h"

namespace vorla {

void ReturnToSetup(GameContext& ctx) {
  GameState& s = ctx.state;
  ctx.sound.Rewind(Snd_FireLoop);
  ctx.sound.Stop(Snd_FireLoop);
  LoadBoard(ctx);
  s.GameMode = ModeSetup;
  s.FadeInPending = true;
  s.TurnFlags = 0;
}

void ToggleResults(GameContext& ctx) {
  GameState& s = ctx.state;
  if (s.GameMode == ModePlaying) {
    s.GameMode = ModeResults;
    s.StatsPending = true;
  } else if (s.GameMode == ModeResults) {
    s.StatsPending = true;
    if (s.TurnFlags != TurnFlag::GameWon) s.GameMode = ModePlaying;
    else ReturnToSetup(ctx);
  }
}

} // namespace vorla
