/*
 * Plays a computer turn as a small state machine, one step per frame, driven by the bits in
 * TurnFlags. PrepareComputerTurn settles AiMode and the attack weights that the cell ratings read.
 * ComputerStep then decides on a weapon or a cell, glides the player's view there, waits out the
 * click spacing and presses the left button. The chosen cell and its view position are kept
 * between frames in the player's AiTargets entry.
 */
#include "vorla/rules/computer_player.h"

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/turn_flow.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

// Attack weights only count from this round on, and mode 4 (attack the
// strong) is not used before it: early leads mean little.
constexpr int32_t kDominanceRound = 3;
// Compared with the rounded ratio: 11 balls against 4 give 2.75, rounded to 3, which is enough; 9
// against 4 give 2.25, rounded to 2, which is not.
constexpr int32_t kDominanceRatio = 3;

bool SameRoundedPosition(const Vec3& a, float x, float y) {
  return RoundHalfEven(a.x) == RoundHalfEven(x) && RoundHalfEven(a.y) == RoundHalfEven(y);
}

} // namespace

void PrepareComputerTurn(GameContext& ctx) {
  GameState& s = ctx.state;
  const int32_t r = ctx.RandomInt(1, 100);
  const int personality = s.Players[static_cast<size_t>(s.CurrentPlayer & 7)].ControlType;
  if (personality >= 2 && personality <= 5) {
    const auto& ranges = s.ModeRanges[static_cast<size_t>(personality)];
    for (int mode = 2; mode <= 5; ++mode) {
      const auto& range = ranges[static_cast<size_t>(mode)];
      // The first range holding the draw wins. When none does, as with 0..0, AiMode keeps its
      // earlier value.
      if (range[0] <= r && r <= range[1]) {
        s.AiMode = static_cast<uint8_t>(mode);
        break;
      }
    }
  }
  if (s.Round < kDominanceRound && s.AiMode == 4) s.AiMode = 3;
  ComputeAttackWeights(ctx);
}

void ComputeAttackWeights(GameContext& ctx) {
  GameState& s = ctx.state;
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer & 7)];
  me.AiWeights[0] = 1;
  me.AiWeights[kMineOwner] = 1;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& other = s.Players[static_cast<size_t>(p)];
    int32_t weight = 1;
    // An opponent still Alive with no balls is about to be eliminated; it
    // has no ratio, so it keeps the plain weight instead of a division by 0.
    if (p != s.CurrentPlayer && other.Alive && other.BallsOnBoard > 0) {
      const int32_t ratio = RoundHalfEven(static_cast<double>(me.BallsOnBoard) / other.BallsOnBoard);
      // A clear lead also overrides the style drawn for the turn, not just this opponent's weight.
      if (ratio >= kDominanceRatio && s.Round >= kDominanceRound) {
        weight = ratio;
        s.AiMode = 4;
      }
    }
    if (me.Team >= 1 && me.Team == other.Team) weight = 0;
    me.AiWeights[static_cast<size_t>(p)] = weight;
  }
}

void ComputerStep(GameContext& ctx) {
  GameState& s = ctx.state;
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer & 7)];
  AiTarget& plan = s.AiTargets[static_cast<size_t>(s.CurrentPlayer & 7)];
  const uint32_t now = ctx.TickCount();
  ctx.input.ReleaseLeft();
  s.TurnFlags &= ~TurnFlag::AwaitInput;

  // Equality, not a bit test: a choice is made only while no other flag is set, so AiMoving keeps
  // later frames from choosing again.
  if (s.TurnFlags == TurnFlag::ComputerTurn) {
    if (s.WeaponUsesLeft > 0) ChooseWeapon(ctx);
    if (!(s.TurnFlags & TurnFlag::AiWeaponMode)) {
      ChoosePlacement(ctx);
      const CellRecord& target = s.Cells[plan.Target];
      plan.TargetView = {target.ViewX, target.ViewY, 0.0f};
      s.TurnFlags |= TurnFlag::AiMoving;
    }
  }
  s.HoverCell = plan.Target;

  if (s.TurnFlags & TurnFlag::AiMoving) {
    if (s.HoverCell > 0) ctx.draw.DrawHoverMarker(s.HoverCell);
    if (s.TurnFlags & TurnFlag::AiWeaponMode) ShowTargetArea(ctx);
    Vec3 view{me.ViewX, me.ViewY, 0.0f};
    FollowView(ctx, view, plan.TargetView);
    me.ViewX = view.x;
    me.ViewY = view.y;
    if (SameRoundedPosition(view, plan.TargetView.x, plan.TargetView.y)) {
      s.TurnFlags = (s.TurnFlags & ~TurnFlag::AiMoving) | TurnFlag::AiClickWait;
    }
  } else if (s.TurnFlags & TurnFlag::AiClickWait) {
    // The computer clicks no faster than a human's clicks are let through.
    if (now - ctx.input.LastClickTick < kComputerClickSpacingMs) {
      if (s.HoverCell > 0) ctx.draw.DrawHoverMarker(s.HoverCell);
    } else {
      ctx.input.LastClickTick = now;
      ctx.input.PressLeft();
      s.TurnFlags &= ~TurnFlag::AiClickWait;
      // The next step releases the button and clears AwaitInput again, so a press lasts one step.
      s.TurnFlags |= (s.TurnFlags & TurnFlag::AiWeaponMode) ? TurnFlag::Targeting : TurnFlag::AwaitInput;
    }
  }
}

} // namespace vorla
