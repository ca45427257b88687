// The hidden items: an extra turn, a money count-up and a star burst that
// converts the cells around the item cell.
#include "vorla/rules/cell_items.h"

#include <algorithm>

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/eliminations.h"

namespace vorla {
namespace {

// Turns a link to a missing cell into 0, so callers have a single value to test.
int Neighbour(const GameState& s, int cell, int k) {
  const int n = s.Cells[cell].Links[static_cast<size_t>(k)];
  return (n > 0 && s.Cells[n].Exists) ? n : 0;
}

// One star converts its neighbour: empty cells get one ball, other players'
// cells change hands with all their balls, mines are left alone.
void ConvertByStar(GameContext& ctx, int n) {
  GameState& s = ctx.state;
  CellRecord& c = s.Cells[n];
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer)];
  ctx.sound.Play(Snd_Disperse);
  if (c.Owner == 0) {
    c.Owner = s.CurrentPlayer;
    c.Balls = 1;
    me.BallsOnBoard += 1;
    // With a single neighbour the one ball just placed already fills the cell, so a chain reaction
    // has to follow.
    if (c.Capacity == 1) s.TurnFlags |= TurnFlag::ChainReaction;
  } else if (c.Owner >= 1 && c.Owner <= kMaxPlayers && c.Owner != s.CurrentPlayer) {
    // The old owner's total must drop before Owner is overwritten. A cell with 3 balls takes 3
    // from that player and adds 3 to the current one.
    s.Players[static_cast<size_t>(c.Owner)].BallsOnBoard -= c.Balls;
    me.BallsOnBoard += c.Balls;
    c.Owner = s.CurrentPlayer;
  }
  UpdateTile(s, n);
  ctx.draw.RedrawCell(n);
}

// Runs once per call of RunItemEvent and takes each star through flight, wait and conversion. It
// returns true only on a call that finds no star left to handle, so the one that converts the last
// star still returns false; with no neighbours at all it is true at once.
bool RunStars(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  bool allDone = true;
  for (int k = 1; k <= 6; ++k) {
    const int n = Neighbour(s, s.ItemCell, k);
    if (n == 0 || s.StarDone[static_cast<size_t>(k)]) continue;
    allDone = false;
    MovingSprite& star = s.Stars[static_cast<size_t>(k)];
    if (star.Active) {
      AdvanceMovingSprite(star, 4, 1, 1.0f);
      if (!star.Active) {
        // The wait starts on arrival: a star that lands at tick 10000 converts its cell on the
        // first call after tick 12000.
        s.StarArrivedTick[static_cast<size_t>(k)] = now;
        star.CurrentStep = 0;
      }
    } else if (static_cast<int64_t>(now) - s.StarArrivedTick[static_cast<size_t>(k)] > kStarConvertDelayMs) {
      ConvertByStar(ctx, n);
      s.StarDone[static_cast<size_t>(k)] = true;
    }
  }
  ctx.draw.DrawStars();
  return allDone;
}

} // namespace

void StartItemEvent(GameContext& ctx, int cell) {
  GameState& s = ctx.state;
  CellRecord& c = s.Cells[cell];
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer)];
  s.ItemCell = static_cast<uint8_t>(cell);
  s.TurnFlags |= TurnFlag::ItemEvent | TurnFlag::ViewFollow;
  s.TurnFlags &= ~TurnFlag::AwaitInput;
  // The view's present corner is stored as the start, and the player's ViewX and ViewY, set next,
  // are the position that centres the item cell.
  s.ViewFocus = {static_cast<float>(s.View.left), static_cast<float>(s.View.top), 0.0f};
  me.ViewX = c.ViewX;
  me.ViewY = c.ViewY;
  s.ItemAnim = FrameAnimState{0, 1, ctx.TickCount(), true};
  switch (c.Item) {
  case 1:
    ctx.sound.Play(Snd_Turn);
    // The turn's balls are refilled, not added to: with 1 of 3 left, the player has 3 again.
    me.BallsLeft = me.BallsPerTurn;
    break;
  case 2: {
    const int32_t amount = std::min(s.Round * kMoneyItemPerRound, kMoneyItemMax);
    ctx.sound.Play(Snd_SlotMid, true);
    // Round 3 gives 15000 in steps of 60, so the count-up takes 250 calls; from round 15 on the
    // amount stays at 75000. The floor of 1 keeps the step from being 0, which would never reach
    // the target.
    s.SlotStep = std::max(1, RoundHalfEven(amount / static_cast<double>(kMoneyItemSteps)));
    s.SlotTargetMoney = me.Money + amount;
    break;
  }
  default:
    for (int k = 1; k <= 6; ++k) {
      MovingSprite& star = s.Stars[static_cast<size_t>(k)];
      star.Active = true;
      star.CurrentStep = 0;
      // Directions without a neighbour are reset too; RunStars passes over them.
      s.StarDone[static_cast<size_t>(k)] = false;
      s.StarArrivedTick[static_cast<size_t>(k)] = 0;
    }
    ctx.sound.Play(Snd_StarBurst);
    break;
  }
}

// Called repeatedly until the item is resolved. The cell's Item selects the branch each time, so
// it must keep its value until the end.
void RunItemEvent(GameContext& ctx) {
  GameState& s = ctx.state;
  CellRecord& c = s.Cells[s.ItemCell];
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer)];
  bool over = false;
  switch (c.Item) {
  case 1:
    StepFrameAnim(s.ItemAnim, ctx.TickCount(), 50, 12, false, false, 1);
    ctx.draw.DrawItemEffect(s.ItemCell, 1);
    // The sound sets the length of this event: it is over once Snd_Turn has stopped playing.
    if (!ctx.sound.IsPlaying(Snd_Turn)) {
      ctx.sound.Play(Snd_Disperse);
      over = true;
    }
    break;
  case 2:
    StepFrameAnim(s.ItemAnim, ctx.TickCount(), 50, 12, false, false, 1);
    ctx.draw.DrawItemEffect(s.ItemCell, 2);
    me.Money += s.SlotStep;
    if (me.Money >= s.SlotTargetMoney) {
      ctx.sound.Play(Snd_SlotEnd);
      ctx.sound.Stop(Snd_SlotMid);
      over = true;
    }
    break;
  case 3:
    if (RunStars(ctx)) {
      s.StarDone.fill(false);
      for (MovingSprite& star : s.Stars) star.CurrentStep = 0;
      // Star conversions can take a player's last balls, so eliminations are checked once all of
      // them are done.
      CheckEliminations(ctx);
      over = true;
    }
    break;
  default:
    over = true; // nothing to resolve
    break;
  }
  if (!over) return;
  // Clearing the item makes PlaceBall treat this as an ordinary cell from now on.
  c.Item = 0;
  EndItemEvent(ctx);
}

void EndItemEvent(GameContext& ctx) {
  GameState& s = ctx.state;
  const PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer)];
  // The event flag goes first, then the turn either continues with the balls left or starts its
  // closing wait. A computer player is not given AwaitInput.
  s.TurnFlags &= ~TurnFlag::ItemEvent;
  if (me.BallsLeft > 0) {
    // A chain reaction started on the item cell hands the input back itself
    // when it ends; giving it now would let clicks land mid-chain.
    if (!me.IsComputer && !(s.TurnFlags & TurnFlag::ChainReaction)) s.TurnFlags |= TurnFlag::AwaitInput;
  } else {
    s.TurnFlags |= TurnFlag::TurnEndWait;
    s.TurnEndTick = ctx.TickCount();
  }
}

} // namespace vorla
