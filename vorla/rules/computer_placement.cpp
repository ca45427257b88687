// Where the computer puts its next ball. Every existing cell gets a score:
//   base      empty or own cells: the fewer neighbours, the sooner it bursts;
//   fire      burning cells lose a lot (half the balls placed there burn);
//   own balls cells one ball short of bursting, next to full own cells (a
//             chain) or next to enemy balls (a capture) gain;
//   mode      2 approach: own cells close to enemy balls gain,
//             3 build up: grow own clusters, fire full cells at enemies,
//             4 attack the strong: cells next to the opponents that the
//               attack weights single out gain.
//   endgame   from round 25 on, a cell one ball short of bursting next to
//             enemy balls (it fires into them and may take them) and an
//             empty cell next to enemy balls (it closes in on them) gain
//             more every round. Late in a game the last players otherwise
//             sprinkle single balls over a board emptied by weapons and
//             fires, where nothing bursts into anything for hundreds of
//             rounds (the weapons' side of this is in computer_weapon.cpp).
// The highest score wins; ties are broken at random.
#include "vorla/rules/arithmetic.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/computer_rating.h"

namespace vorla {
namespace {

// Per round past the start and per enemy ball next to the cell.
constexpr int32_t kLoadedCellPressure = 10;
constexpr int32_t kEmptyCellPressure = 3;

int32_t EndgamePressure(const GameState& s, const Side& side, const CellRecord& c) {
  const int32_t rounds = s.Round - kEndgameRound;
  if (rounds <= 0) return 0;
  const bool loaded = c.Owner == side.me && c.Balls > 0 && c.Balls == c.Capacity - 1;
  const bool free = c.Owner == 0 && c.FireSlot == 0;
  if (!loaded && !free) return 0;
  int32_t enemyBalls = 0;
  for (int k = 1; k <= 6; ++k) {
    const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
    if (n.Exists && side.IsEnemy(n.Owner)) enemyBalls += n.Balls;
  }
  return enemyBalls * rounds * (loaded ? kLoadedCellPressure : kEmptyCellPressure);
}

int32_t OwnCellScore(const GameState& s, const Side& side, const CellRecord& c) {
  const int32_t b = c.Balls;
  int32_t score = 0;
  if (b == c.Capacity - 1) score += b * 75;
  for (int k = 1; k <= 6; ++k) {
    const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
    if (!n.Exists || n.Balls == 0) continue;
    const bool aboutToBurst = n.Balls == n.Capacity - 1;
    if (n.Owner == side.me) {
      score += n.Balls * 25 + (aboutToBurst ? b * 50 : 0);
    } else if (side.IsEnemy(n.Owner)) {
      score += n.Balls * 45 + (aboutToBurst ? b * 60 : 0);
    }
  }
  return c.Capacity / b * 25 + score + 125;
}

// Adds the extras of the turn's placement style to `score`.
int32_t ApplyMode(const GameState& s, const Side& side, const CellRecord& c, uint8_t mode, int32_t score) {
  const bool ownWithBalls = c.Owner == side.me && c.Balls > 0;
  if (mode == 2 && ownWithBalls) {
    for (int e = 1; e <= kCellCount; ++e) {
      const CellRecord& enemy = s.Cells[e];
      if (!enemy.Exists || enemy.Balls == 0 || !side.IsEnemy(enemy.Owner)) continue;
      const int32_t d = IntDistance(RoundHalfEven(c.CentreX), RoundHalfEven(c.CentreY), RoundHalfEven(enemy.CentreX),
                                    RoundHalfEven(enemy.CentreY));
      score = RoundHalfEven(score + enemy.Balls * 25 + (1500.0 - d) / 2.0);
    }
  } else if (mode == 3 && ownWithBalls) {
    for (int k = 1; k <= 6; ++k) {
      const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
      if (!n.Exists) continue;
      if (c.Balls < c.Capacity - 1 && n.Owner == side.me) score += 50 * n.Balls;
      if (c.Balls == c.Capacity - 1 && side.IsEnemy(n.Owner)) score += 400 * n.Balls;
    }
  } else if (mode == 4 && (c.Owner == 0 || ownWithBalls)) {
    const int32_t perBall = c.Owner == 0 ? 125 : 175;
    const PlayerRecord& me = s.Players[static_cast<size_t>(side.me)];
    for (int k = 1; k <= 6; ++k) {
      const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
      if (n.Exists && n.Balls > 0 && side.IsEnemy(n.Owner))
        score += me.AiWeights[static_cast<size_t>(n.Owner)] * n.Balls * perBall;
    }
  }
  return score;
}

} // namespace

int32_t PlacementScore(const GameState& s, int index) {
  const Side side(s);
  const CellRecord& c = s.Cells[index];
  if (!c.Exists) return 0;
  const bool othersBalls = c.Owner != 0 && c.Owner != side.me && c.Balls > 0;
  int32_t score = othersBalls ? 0 : (6 - c.Capacity) * 125;
  if (c.FireSlot != 0) score -= c.Capacity * 100;
  if (c.Owner == side.me && c.Balls > 0) score += OwnCellScore(s, side, c);
  return ApplyMode(s, side, c, s.AiMode, score) + EndgamePressure(s, side, c);
}

void ChoosePlacement(GameContext& ctx) {
  GameState& s = ctx.state;
  for (int c = 1; c <= kCellCount; ++c) s.Cells[c].AiScore = 0;
  for (int c = 1; c <= kCellCount; ++c) s.Cells[c].AiScore = PlacementScore(s, c);
  int32_t& target = s.AiTargets[static_cast<size_t>(s.CurrentPlayer & 7)].Target;
  target = PickBest(ctx, [&](int c) { return s.Cells[c].Exists; }, true);
  // Only when every best cell refuses a ball (another owner's or mines,
  // when all else burns) the choice falls to the best cell that accepts
  // one, so the turn cannot stall on refused clicks.
  const CellRecord& chosen = s.Cells[target];
  if (target == 0 || (chosen.Owner != 0 && chosen.Owner != s.CurrentPlayer)) {
    const int32_t fallback = PickBest(ctx, [&](int c) {
      const CellRecord& cell = s.Cells[c];
      return cell.Exists && (cell.Owner == 0 || cell.Owner == s.CurrentPlayer);
    }, false);
    if (fallback != 0) target = fallback;
  }
}

} // namespace vorla
