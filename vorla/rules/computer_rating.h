#pragma once
// What the computer's cell ratings share: whose side a cell is on, and the
// pick of the best-rated cell with ties broken at random.
#include <array>

#include "vorla/rules/game_context.h"

namespace vorla {

// The current player and its team while a rating runs. A player without a
// team counts as team -1, so "same team" only holds between players that
// share a non-zero team.
struct Side {
  explicit Side(const GameState& state)
      : s(state), me(state.CurrentPlayer),
        team(state.Players[static_cast<size_t>(state.CurrentPlayer & 7)].Team == 0
                 ? -1
                 : state.Players[static_cast<size_t>(state.CurrentPlayer & 7)].Team) {}

  bool SameTeam(int32_t owner) const {
    return owner >= 1 && owner <= kMaxPlayers && s.Players[static_cast<size_t>(owner)].Team == team;
  }
  bool IsEnemy(int32_t owner) const { return owner >= 1 && owner <= kMaxPlayers && owner != me && !SameTeam(owner); }

  const GameState& s;
  int32_t me;
  int32_t team;
};

// A uniformly random cell among those passing `rated` whose AiScore is the
// best of them; with `floorAtZero` the best is at least 0, so only cells
// scoring 0 or more can win. 0 when there is no such cell.
template <class Filter>
int32_t PickBest(GameContext& ctx, Filter rated, bool floorAtZero) {
  const GameState& s = ctx.state;
  bool any = false;
  int32_t best = 0;
  for (int c = 1; c <= kCellCount; ++c) {
    if (!rated(c)) continue;
    if (!any || s.Cells[c].AiScore > best) best = s.Cells[c].AiScore;
    any = true;
  }
  if (floorAtZero && best < 0) best = 0;
  std::array<int32_t, kCellCount> candidates{};
  int count = 0;
  for (int c = 1; c <= kCellCount; ++c)
    if (rated(c) && s.Cells[c].AiScore == best) candidates[static_cast<size_t>(count++)] = c;
  if (count == 0) return 0;
  return candidates[static_cast<size_t>(ctx.RandomInt(0, count - 1))];
}

// From this round on the computer presses for a decision: placements next
// to enemy balls gain and weapon thresholds fall, more every round.
inline constexpr int32_t kEndgameRound = 25;

// The placement score of one cell for the current player and AiMode.
int32_t PlacementScore(const GameState& s, int index);

} // namespace vorla
