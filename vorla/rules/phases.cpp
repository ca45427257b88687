/*
 * Moves the game between set-up, play and results by writing GameMode, and lets fast-forward be
 * switched only while no living player is human.
 */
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
    // Only a won game leaves for the set-up screen; an unfinished one resumes with its TurnFlags
    // untouched.
    if (s.TurnFlags != TurnFlag::GameWon) s.GameMode = ModePlaying;
    else ReturnToSetup(ctx);
  }
}

bool FastForwardOffered(const GameState& s) {
  if (s.GameMode != ModePlaying && s.GameMode != ModeBoardIntro) return false;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& player = s.Players[static_cast<size_t>(p)];
    // A human who is already out does not block the offer.
    if (player.Alive && !player.IsComputer) return false;
  }
  return true;
}

void ToggleFastForward(GameState& s) {
  if (FastForwardOffered(s)) s.FastForward = !s.FastForward;
}

} // namespace vorla
