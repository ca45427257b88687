// Placing a ball and the overflow waves it can set off.
//
// A wave explodes every cell that was full at the start of the wave: each
// sends one ball to every existing neighbour. Owners change at once, but the
// ball counts the capture chance compares are those of the wave's start (the
// new counts are gathered in NextBalls and applied at the end), so a cell
// emptied earlier in the same wave still shows its old balls to the roll.
#include "vorla/rules/chain_reaction.h"

#include <algorithm>
#include <array>

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/cell_items.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/eliminations.h"

namespace vorla {
namespace {

// A ball entering a burning cell burns on a roll above 50.
bool BallBurns(GameContext& ctx, const CellRecord& c) { return c.FireSlot != 0 && ctx.RandomInt(1, 100) > 50; }

} // namespace

void StartSplash(GameState& s, int cell) {
  for (int slot = 1; slot <= kSplashSlotCount; ++slot) {
    EffectSlot& splash = s.SplashSlots[static_cast<size_t>(slot)];
    if (splash.Active) continue;
    splash.X = static_cast<float>(s.Cells[cell].DrawRect.left);
    splash.Y = static_cast<float>(s.Cells[cell].DrawRect.top);
    splash.Frame = 5;
    splash.Active = true;
    return;
  }
}

void StartHitEffect(GameContext& ctx, int cell) {
  GameState& s = ctx.state;
  // Where the 32 x 32 explosion covers the mine that just went off, by the
  // mines left after the loss (NextBalls while a wave runs): the tile shows
  // its mines at these spots.
  static constexpr std::array<std::array<int, 2>, 6> kMineSpot{
      {{15, -1}, {3, 8}, {27, 8}, {3, 23}, {27, 23}, {15, 31}}};
  const CellRecord& c = s.Cells[cell];
  const auto& spot = kMineSpot[static_cast<size_t>(std::clamp(c.NextBalls, 0, 5))];
  for (int slot = 1; slot <= kBlockHitSlotCount; ++slot) {
    EffectSlot& hit = s.BlockHits[static_cast<size_t>(slot)];
    if (hit.Active) continue;
    hit = {true, static_cast<float>(c.DrawRect.left - s.View.left + spot[0]),
           static_cast<float>(c.DrawRect.top - s.View.top + spot[1]), 0, ctx.TickCount()};
    // Only effects that really run are counted, or the chain could never end.
    s.BlockHitsRunning += 1;
    return;
  }
}

void RunHitEffects(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  for (int slot = 1; slot <= kBlockHitSlotCount; ++slot) {
    EffectSlot& hit = s.BlockHits[static_cast<size_t>(slot)];
    if (!hit.Active || now - hit.LastTick <= kHitEffectFrameMs) continue;
    hit.LastTick = now;
    if (++hit.Frame > kHitEffectFrames) {
      hit.Active = false;
      hit.Frame = 0;
      s.BlockHitsRunning -= 1;
    }
  }
  ctx.draw.DrawBlockHits();
}

void PlaceBall(GameContext& ctx) {
  GameState& s = ctx.state;
  const int c = s.HoverCell;
  const int p = s.CurrentPlayer;
  CellRecord& cell = s.Cells[c];
  PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  const uint32_t now = ctx.TickCount();
  ctx.input.ReleaseLeft();
  if (cell.Owner > 0 && cell.Owner != p) {
    ctx.sound.Play(Snd_TinyBeep);
    return;
  }
  if (BallBurns(ctx, cell)) {
    ctx.sound.PlayFromStart(Snd_FireStart);
    StartSplash(s, c);
  } else {
    cell.Balls += 1;
    cell.Owner = p;
    player.BallsOnBoard += 1;
    player.Money += kMoneyPerBall;
  }
  UpdateTile(s, c);
  ctx.draw.RedrawCell(c);
  s.ChainStepTick = now;
  player.BallsLeft -= 1;
  if (cell.Item == 0) {
    if (cell.Balls == cell.Capacity) {
      s.TurnFlags &= ~TurnFlag::AwaitInput;
      s.TurnFlags |= TurnFlag::ChainReaction;
    } else if (player.BallsLeft == 0) {
      s.TurnFlags &= ~TurnFlag::AwaitInput;
      s.TurnFlags |= TurnFlag::TurnEndWait;
      s.TurnEndTick = now;
    }
  } else {
    StartItemEvent(ctx, c);
    if (cell.Balls == cell.Capacity) s.TurnFlags |= TurnFlag::ChainReaction;
  }
  ctx.sound.Stop(Snd_Ball);
  ctx.sound.Rewind(Snd_Ball);
  ctx.sound.Play(Snd_Ball);
}

void OverflowWave(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  const int me = s.CurrentPlayer;
  PlayerRecord& current = s.Players[static_cast<size_t>(me)];
  for (int i = 1; i <= kCellCount; ++i) s.Cells[i].NextBalls = s.Cells[i].Balls;
  int exploded = 0;
  bool any = false;
  for (int si = 1; si <= kCellCount; ++si) {
    CellRecord& src = s.Cells[si];
    // A cell without neighbours would "explode" every wave and never end the chain.
    if (src.Capacity <= 0 || src.Balls < src.Capacity || !src.Exists || src.Owner >= kMineOwner) continue;
    ++exploded;
    any = true;
    for (int k = 1; k <= 6; ++k) {
      const int ni = src.Links[static_cast<size_t>(k)];
      if (ni <= 0) continue;
      CellRecord& n = s.Cells[ni];
      if (n.NextBalls >= 1 && n.Owner == kMineOwner) {
        n.NextBalls -= 1;
        if (n.NextBalls == 0) n.Owner = 0;
        ctx.sound.PlayFreeMissile();
        StartHitEffect(ctx, ni);
      } else {
        const int r = ctx.RandomInt(1, 100);
        const int diff = src.Balls - n.Balls;
        int chance = diff > 0 ? 10 * diff + 40 + s.ChainBonus : 40 + s.ChainBonus;
        if (s.Round < 2) chance = kFirstRoundCaptureChance;
        const int nOwner = (n.Owner >= 0 && n.Owner <= kMineOwner) ? n.Owner : 0;
        if (current.Team > 0 && current.Team == s.Players[static_cast<size_t>(nOwner)].Team) chance = 100;
        if (n.FireSlot != 0 && r > 50) {
          StartSplash(s, ni);
          if (!ctx.sound.IsPlaying(Snd_FireStart)) ctx.sound.Play(Snd_FireStart);
        } else if (r <= chance || n.Balls == 0 || n.Owner == me) {
          n.NextBalls += 1;
          n.Owner = me;
        }
      }
      src.NextBalls -= 1;
      if (src.NextBalls == 0) src.Owner = 0;
      current.Money += kMoneyPerSentBallPerSide * src.Capacity;
      ctx.sound.Play(Snd_Disperse);
    }
  }
  s.ChainBonus += exploded;
  for (int p = 1; p <= kMaxPlayers; ++p) s.Players[static_cast<size_t>(p)].BallsOnBoard = 0;
  for (int i = 1; i <= kCellCount; ++i) {
    CellRecord& c = s.Cells[i];
    const bool changed = c.Balls != c.NextBalls;
    c.Balls = c.NextBalls;
    if (c.Owner >= 1 && c.Owner <= kMaxPlayers) s.Players[static_cast<size_t>(c.Owner)].BallsOnBoard += c.Balls;
    UpdateTile(s, i);
    if (changed) ctx.draw.RedrawCell(i);
  }
  if (s.EliminatedPlayer == 0) CheckEliminations(ctx);
  if (!any && s.BlockHitsRunning == 0) {
    s.TurnFlags &= ~TurnFlag::ChainReaction;
    s.ChainBonus = 0;
    if (current.BallsLeft == 0) {
      s.TurnFlags |= TurnFlag::TurnEndWait;
      s.TurnEndTick = now;
    } else if (current.IsComputer) {
      ComputeAttackWeights(ctx);
    } else if (s.TurnFlags == 0) {
      s.TurnFlags = TurnFlag::AwaitInput;
    }
  }
  s.ChainStepTick = now;
}

} // namespace vorla
