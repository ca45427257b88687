// Players running out of balls, the end of the game and its figures.
#include "vorla/rules/eliminations.h"

#include "vorla/rules/turn_flow.h"

namespace vorla {

// Takes out at most one player per call, the first living slot with no balls. Clearing Alive keeps
// the next call from finding it again, so players who run out together go in slot order, one
// banner each. EliminatedPlayer stays 0 when nobody was found, which RunElimination tests.
void CheckEliminations(GameContext& ctx) {
  GameState& s = ctx.state;
  s.EliminatedPlayer = 0;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    PlayerRecord& out = s.Players[static_cast<size_t>(p)];
    if (!out.Alive || out.BallsOnBoard != 0) continue;
    s.TurnFlags |= TurnFlag::BannerActive | TurnFlag::EliminationPending;
    s.EliminatedPlayer = p;
    StartPlayerBanner(s, p);
    out.Alive = false;
    // The player on turn gains the loser's money, but at least kEliminationBonus: 20000 pays
    // 50000, 80000 pays 80000.
    s.Players[static_cast<size_t>(s.CurrentPlayer)].Money += out.Money <= kEliminationBonus ? kEliminationBonus : out.Money;
    ctx.sound.Play(Snd_GameOver);
    ctx.sound.Play(Snd_GameOver1);
    ctx.sound.Play(Snd_PlayerChange);
    out.RoundsSurvived = s.Round;
    break;
  }
  int alive = 0, team = -1;
  bool oneTeam = true;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& player = s.Players[static_cast<size_t>(p)];
    if (!player.Alive) continue;
    ++alive;
    // Team 0 means no team, so survivors with teams 2 and 2 form one side, while 2 and 0 do not.
    if (player.Team == 0 || (team != -1 && player.Team != team)) oneTeam = false;
    team = player.Team;
  }
  // A single side counts as 1 however many of its players live, so the test for fewer than 2 in
  // RunElimination also ends team games.
  s.PlayersAlive = static_cast<uint8_t>(alive > 0 && oneTeam ? 1 : alive);
}

void RunElimination(GameContext& ctx) {
  GameState& s = ctx.state;
  if (s.EliminationBanner.Active) {
    AdvanceMovingSprite(s.EliminationBanner, 8, 1, 1.0f);
    ctx.draw.DrawEliminationBanner();
    return;
  }
  if (s.TurnFlags & TurnFlag::BannerActive) return;
  // Cleared before CheckEliminations, which sets it again if it finds another player out.
  s.TurnFlags &= ~TurnFlag::EliminationPending;
  s.EliminationBanner.Active = true;
  s.EliminationBanner.CurrentStep = 0;
  CheckEliminations(ctx);
  ctx.sound.Stop(Snd_GameOver);
  const PlayerRecord& current = s.Players[static_cast<size_t>(s.CurrentPlayer)];
  if (s.EliminatedPlayer == 0 && current.BallsOnBoard == 0 && s.PlayersAlive > 1) {
    // The player on turn put itself out: the turn passes at once, so a
    // pending end-of-turn pause must not pass it a second time.
    s.TurnFlags |= TurnFlag::BannerActive;
    s.TurnFlags &= ~TurnFlag::TurnEndWait;
    NextPlayer(ctx);
  } else if (s.PlayersAlive < 2) {
    ctx.sound.Play(Snd_Winner);
    // Assigned whole because CollectStatistics and ToggleResults compare TurnFlags with GameWon
    // for equality.
    s.TurnFlags = TurnFlag::GameWon;
    s.GameMode = ModeResults;
    s.StatsPending = true;
  }
  if (s.TurnFlags == 0) s.TurnFlags = TurnFlag::AwaitInput;
}

void CollectStatistics(GameContext& ctx) {
  GameState& s = ctx.state;
  const bool won = s.TurnFlags == TurnFlag::GameWon;
  if (won && !s.ShowWinner) {
    s.ShowWinner = true;
    s.WinnerBanner.Active = true;
    s.WinnerBanner.CurrentStep = 0;
  }
  ctx.draw.RedrawMiniMap();
  // Slots 0 (empty cells) and 8 (mines) are summed too, so all nine restart.
  for (int p = 0; p <= kMineOwner; ++p) {
    PlayerRecord& player = s.Players[static_cast<size_t>(p)];
    // The running round is not finished, so in round 5 survivors show 4 unless the game is won.
    // Players already out keep the round stored by CheckEliminations.
    if (p >= 1 && p <= kMaxPlayers && player.Alive) player.RoundsSurvived = won ? s.Round : s.Round - 1;
    player.StatBalls = player.StatCells = 0;
  }
  for (int i = 1; i <= kCellCount; ++i) {
    const CellRecord& c = s.Cells[i];
    const int slot = (c.Owner >= 0 && c.Owner <= kMineOwner) ? c.Owner : 0;
    s.Players[static_cast<size_t>(slot)].StatBalls += c.Balls;
    s.Players[static_cast<size_t>(slot)].StatCells += 1;
  }
  s.StatsPending = false;
}

} // namespace vorla
