// Breadth-first path search over the open cells of the wall grid.
//
// Waves spread from the monster's cell: the start is marked 1 and every open,
// unmarked neighbour of a wave-n cell gets n + 1, neighbours looked at in the
// order down, up, right, left (row + 1, row - 1, column + 1, column - 1).
// When the target has been reached the path is traced back from it: at each
// step a coin chooses between the neighbour orders (down, up, right, left)
// and (right, left, down, up), and the first neighbour one wave lower is
// taken, so equally short paths are picked at random. The path is stored
// from the target back to the monster's own cell; the monster walks it from
// the last entry down.
//
// A monster already on the target keeps a two-entry path of its own cell; a
// target not reached within 100 waves gives the monster's cell and the cell
// of its current waypoint, so it finishes the step it was taking. Cells
// outside the maze count as walls.
#include <array>
#include <cstdint>

#include "nibbla/world/game_state.h"
#include "nibbla/world/monster.h"
#include "nibbla/world/world_context.h"

namespace nibbla {
namespace {

constexpr int kMaxWaves = 100;

constexpr std::array<Cell, 4> kDownUpRightLeft{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<Cell, 4> kRightLeftDownUp{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

using Marks = std::array<std::array<uint8_t, kMazeCells>, kMazeCells>;

int markAt(const Marks& marks, Cell cell) { return insideMaze(cell) ? marks[cell.row][cell.column] : 0; }

Cell step(Cell from, Cell delta) { return {from.row + delta.row, from.column + delta.column}; }

} // namespace

void Monster::findPath(Cell target, const GameState& game, WorldContext& context) {
  updateCell();
  const Cell start{row, column};
  path.clear();
  if (target == start) {
    path = {start, start};
    pathIndex = 1;
    return;
  }

  Marks marks{};
  if (insideMaze(start)) marks[start.row][start.column] = 1;
  // Two frontiers swapped each wave; at most every cell of the maze.
  std::vector<Cell> frontier{start}, next;
  frontier.reserve(kMazeCells * kMazeCells);
  next.reserve(kMazeCells * kMazeCells);
  int wave = 1;
  bool reached = false;
  for (int round = 0; round < kMaxWaves && !frontier.empty(); ++round) {
    next.clear();
    for (const Cell cell : frontier) {
      for (const Cell delta : kDownUpRightLeft) {
        const Cell n = step(cell, delta);
        if (gridAt(game.wallGrid, n) != kOpen || markAt(marks, n) != 0) continue;
        marks[n.row][n.column] = static_cast<uint8_t>(wave + 1);
        next.push_back(n);
      }
    }
    if (markAt(marks, target) != 0) {
      reached = true;
      break;
    }
    frontier.swap(next);
    ++wave;
  }

  if (!reached) {
    path = {start, truncatedCell(waypoint)};
    pathIndex = 1;
    return;
  }
  // The target carries wave + 1; each step goes one wave lower, ending on
  // the start (wave 1), so the path holds wave + 1 <= 101 cells.
  path.push_back(target);
  Cell at = target;
  for (int w = wave; w >= 1; --w) {
    const auto& order = context.randomIn(0, 2) == 0 ? kDownUpRightLeft : kRightLeftDownUp;
    for (const Cell delta : order) {
      const Cell n = step(at, delta);
      if (markAt(marks, n) == w) {
        at = n;
        break;
      }
    }
    path.push_back(at);
  }
  pathIndex = static_cast<int>(path.size()) - 1;
}

} // namespace nibbla
