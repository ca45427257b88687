// Whether the computer buys a weapon before its next ball, and where it
// aims it. A 1..100 draw picks the weapon to consider from the personality's
// table; every cell the weapon can target is rated (balls it would destroy,
// weighted towards the opponents the computer dominates, minus own balls in
// the blast); the weapon is used when the best rating reaches the
// personality's threshold for it. From round 25 on the thresholds fall (to
// half by round 50), so a player rich in money but facing only single balls
// spends it on them instead of hoarding it while the game stands still.
#include "vorla/rules/arithmetic.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/computer_rating.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

struct WeaponChoice {
  int32_t weapon = 0;
  int32_t threshold = 0;
};

// Personality 1 ("Normal"): draw ranges and thresholds.
struct NormalRow {
  int32_t low, high, weapon, threshold;
};
constexpr NormalRow kNormalWeapons[] = {
    {1, 15, WeaponWater, 45},          {16, 20, WeaponLightning, 125},     {21, 25, WeaponMissile, 125},
    {26, 30, WeaponBomb, 250},         {31, 35, WeaponMissileBarrage, 300}, {36, 40, WeaponXMines, 200},
    {41, 100, WeaponAirStrike, 300},
};

// The weapon a draw selects; weapon 0 when no range holds the draw.
WeaponChoice SelectWeapon(const GameState& s, int personality, int32_t r) {
  if (personality >= 2 && personality <= 5) {
    const size_t p = static_cast<size_t>(personality);
    for (int w = kWeaponCount; w >= 1; --w) {
      const auto& range = s.WeaponRanges[p][static_cast<size_t>(w)];
      if (range[0] <= r && r <= range[1]) return {w, s.WeaponThresholds[p][static_cast<size_t>(w)]};
    }
    return {};
  }
  for (const NormalRow& row : kNormalWeapons)
    if (row.low <= r && r <= row.high) return {row.weapon, row.threshold};
  return {};
}

// How much the current player wants to hit each owner: its ball lead over
// them, times 5, at least 1; team mates 0.
void ComputeWeaponWeights(GameState& s) {
  PlayerRecord& me = s.Players[static_cast<size_t>(s.CurrentPlayer & 7)];
  me.AiWeaponWeights[0] = 1.0f;
  me.AiWeaponWeights[kMineOwner] = 1.0f;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& other = s.Players[static_cast<size_t>(p)];
    float weight = 1.0f;
    // An opponent still Alive with no balls (its elimination check has not
    // run yet) has nothing to lose: plain weight, no division by zero.
    if (p != s.CurrentPlayer && other.Alive && other.BallsOnBoard > 0) {
      weight = static_cast<float>(me.BallsOnBoard) / static_cast<float>(other.BallsOnBoard) * 5.0f;
      if (weight < 1.0f) weight = 1.0f;
    }
    if (me.Team >= 1 && me.Team == other.Team) weight = 0.0f;
    me.AiWeaponWeights[static_cast<size_t>(p)] = weight;
  }
}

// Per-weapon rating rules: neighbour links counted, bonus per ball of an
// enemy neighbour (and extra when it is about to burst), penalty per ball of
// an own or team neighbour (and extra).
struct WeaponRating {
  int lastLink;
  int32_t bonus, bonusExtra;
  int32_t penalty, penaltyExtra;
};
constexpr WeaponRating kRatings[kWeaponCount + 1] = {
    {0, 0, 0, 0, 0},
    {18, 5, 15, 10, 10}, // Air Strike
    {18, 5, 25, 15, 15}, // X-Mines
    {6, 5, 15, 15, 15},  // Missile Barrage
    {6, 5, 15, 15, 15},  // Bomb
    {6, 5, 5, -10, -10}, // Missile: own balls next to the target count for it
    {6, 5, 5, 11, 11},   // Lightning Attack
    {0, 0, 0, 0, 0},     // Water: rated on its own
};

bool AboutToBurst(const CellRecord& c) { return c.Balls == c.Capacity - 1; }

bool PassesFilter(const Side& side, int weapon, const CellRecord& c) {
  if (!c.Exists) return false;
  switch (weapon) {
  case WeaponXMines: return c.Owner == 0;
  case WeaponMissileBarrage: return c.Balls > 0 && c.Owner != side.me;
  case WeaponWater: return c.FireSlot != 0;
  default: return c.Balls > 0 && c.Owner != side.me && !side.SameTeam(c.Owner);
  }
}

int32_t WaterScore(const GameState& s, const Side& side, const CellRecord& c) {
  const bool own = c.Owner == side.me;
  int32_t score = own ? 45 : 20;
  if (!own && c.Owner != 0) return score;
  for (int k = 1; k <= 6; ++k) {
    const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
    if (n.Exists && n.Owner == side.me) score += n.Balls * 5 + (AboutToBurst(n) ? n.Balls * 25 : 0);
  }
  return score;
}

int32_t WeaponScore(const GameState& s, const Side& side, int weapon, const CellRecord& c) {
  if (weapon == WeaponWater) return WaterScore(s, side, c);
  const WeaponRating& rating = kRatings[weapon];
  const bool mineTarget = c.Owner == kMineOwner;
  int32_t score = 0;
  for (int k = 1; k <= rating.lastLink; ++k) {
    const CellRecord& n = s.Cells[c.Links[static_cast<size_t>(k)]];
    if (!n.Exists || n.Balls == 0 || n.Owner == kMineOwner) continue;
    const bool burst = AboutToBurst(n);
    if (n.Owner == side.me || side.SameTeam(n.Owner)) {
      score -= n.Balls * (rating.penalty + (burst ? rating.penaltyExtra : 0));
      if (weapon == WeaponMissile && mineTarget && burst) score += n.Balls * 15;
    } else {
      score += n.Balls * (rating.bonus + (burst ? rating.bonusExtra : 0));
    }
  }
  // The target's own balls, weighted by how much its owner is to be hit.
  const bool targetTerm = weapon != WeaponXMines && (!mineTarget || weapon == WeaponMissile);
  if (targetTerm) {
    const auto& weights = s.Players[static_cast<size_t>(side.me)].AiWeaponWeights;
    const double weight = c.Owner >= 0 && c.Owner <= kMineOwner ? weights[static_cast<size_t>(c.Owner)] : 1.0;
    score = RoundHalfEven(weight * c.Balls * 5 + score);
    if (AboutToBurst(c)) score = RoundHalfEven(weight * c.Balls * 25 + score);
  }
  return score;
}

} // namespace

bool ChooseWeapon(GameContext& ctx) {
  GameState& s = ctx.state;
  const int32_t me = s.CurrentPlayer & 7;
  PlayerRecord& player = s.Players[static_cast<size_t>(me)];
  ComputeWeaponWeights(s);

  WeaponChoice choice = SelectWeapon(s, player.ControlType, ctx.RandomInt(1, 100));
  if (choice.weapon == 0) {
    // No range holds the draw: the last weapon decided on, without threshold.
    if (s.AiWeapon < 1 || s.AiWeapon > kWeaponCount) return false;
    choice = {s.AiWeapon, 0};
  }
  s.AiWeapon = choice.weapon;
  const int32_t cost = s.WeaponTable[static_cast<size_t>(choice.weapon)].Cost;
  if (player.Money < cost) return false;

  ComputeAttackWeights(ctx);
  const Side side(s);
  for (int c = 1; c <= kCellCount; ++c) {
    CellRecord& cell = s.Cells[c];
    cell.AiScore = PassesFilter(side, choice.weapon, cell) ? WeaponScore(s, side, choice.weapon, cell) : 0;
  }
  const int32_t target =
      PickBest(ctx, [&](int c) { return PassesFilter(side, choice.weapon, s.Cells[c]); }, true);
  const int32_t threshold =
      s.Round > kEndgameRound ? choice.threshold * kEndgameRound / s.Round : choice.threshold;
  if (target == 0 || s.Cells[target].AiScore < threshold) return false;

  AiTarget& plan = s.AiTargets[static_cast<size_t>(me)];
  plan.Target = target;
  plan.TargetView = {s.Cells[target].ViewX, s.Cells[target].ViewY, 0.0f};
  s.HoverCell = s.FocusCell = target;
  s.WeaponUsesLeft = 0;
  s.TurnFlags |= TurnFlag::AiMoving | TurnFlag::AiWeaponMode;
  player.Money -= cost;
  player.WeaponsUsed += 1;
  return true;
}

} // namespace vorla
