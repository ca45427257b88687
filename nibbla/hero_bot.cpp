// Outline: every frame the bot prices each open cell (monsters and the
// cells next to them are dear or closed, live traps closed, gun lines
// dear), runs Dijkstra from the hero's cell, and heads for the cheapest
// food or visible bonus item. It turns only near a cell's centre, so it
// follows the lanes as a player does, and fires whenever a monster stands
// in the line it faces with no wall between.
#include "nibbla/hero_bot.h"

#include <array>
#include <climits>
#include <cmath>
#include <queue>

#include "nibbla/world/gun.h"

namespace nibbla {
namespace {

enum Direction { kLeft = 0, kRight, kUp, kDown };
constexpr std::array<Cell, 4> kStep{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
constexpr int kClosed = INT_MAX;
constexpr int kFireRange = 7;

using CostGrid = std::array<std::array<int, kMazeCells>, kMazeCells>;

bool open(const GameState& game, Cell cell) { return gridAt(game.wallGrid, cell) == kOpen; }

void addCost(CostGrid& cost, Cell cell, int amount) {
  if (!insideMaze(cell) || cost[cell.row][cell.column] == kClosed) return;
  cost[cell.row][cell.column] = amount == kClosed ? kClosed : cost[cell.row][cell.column] + amount;
}

// The cells a shot flying from `from` along `step` passes before a wall.
template <typename Visit>
void alongLine(const GameState& game, Cell from, Cell step, int range, Visit visit) {
  Cell cell = from;
  for (int i = 0; i < range; ++i) {
    cell = {cell.row + step.row, cell.column + step.column};
    if (!open(game, cell)) return;
    if (!visit(cell)) return;
  }
}

CostGrid priceCells(const GameState& game, Cell heroCell) {
  CostGrid cost{};
  for (auto& row : cost) row.fill(1);
  for (const auto& monster : game.monsters) {
    const Cell at = nearestCell(monster->frame.position);
    const int distance = std::abs(at.row - heroCell.row) + std::abs(at.column - heroCell.column);
    // Close monsters close their cell and its neighbours; distant ones only
    // make the way past them dearer.
    addCost(cost, at, distance <= 6 ? kClosed : 60);
    for (Cell step : kStep) addCost(cost, {at.row + step.row, at.column + step.column}, distance <= 4 ? kClosed : 25);
  }
  for (const auto& trap : game.electricTraps)
    addCost(cost, {trap->row, trap->column}, trap->phase < trap->cycle / 3 + 0.6f ? kClosed : 4);
  for (const auto& trap : game.movingTraps) {
    const Cell at = nearestCell(trap->frame.position);
    const Cell ahead = {at.row + (trap->velocity.x > 0) - (trap->velocity.x < 0),
                        at.column + (trap->velocity.z > 0) - (trap->velocity.z < 0)};
    addCost(cost, at, kClosed);
    addCost(cost, ahead, kClosed);
  }
  for (const auto& gun : game.guns) {
    const glm::vec3 f = gun->frame.forward;
    const Cell step = std::fabs(f.x) > std::fabs(f.z) ? Cell{f.x > 0 ? 1 : -1, 0} : Cell{0, f.z > 0 ? 1 : -1};
    alongLine(game, {gun->row, gun->column}, step, kMazeCells, [&](Cell cell) {
      addCost(cost, cell, 12);
      return true;
    });
  }
  // The hero's own cell is where the search starts, whatever it costs.
  cost[heroCell.row][heroCell.column] = 1;
  return cost;
}

bool wanted(const GameState& game, Cell cell) {
  if (game.foodGrid[cell.row][cell.column] == 1) return true;
  for (const auto& item : game.bonusItems)
    if (item->row == cell.row && item->column == cell.column && item->visible) return true;
  return false;
}

// The first step of the cheapest path to a wanted cell, or -1.
int firstStepToTarget(const GameState& game, Cell start, const CostGrid& cost) {
  std::array<std::array<int, kMazeCells>, kMazeCells> best;
  std::array<std::array<int, kMazeCells>, kMazeCells> firstStep;
  for (auto& row : best) row.fill(INT_MAX);
  using Entry = std::pair<int, int>; // cost, row * 25 + column
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  best[start.row][start.column] = 0;
  firstStep[start.row][start.column] = -1;
  queue.push({0, start.row * kMazeCells + start.column});
  while (!queue.empty()) {
    const auto [distance, index] = queue.top();
    queue.pop();
    const Cell cell{index / kMazeCells, index % kMazeCells};
    if (distance > best[cell.row][cell.column]) continue;
    if (!(cell == start) && wanted(game, cell)) return firstStep[cell.row][cell.column];
    for (int d = 0; d < 4; ++d) {
      const Cell next{cell.row + kStep[d].row, cell.column + kStep[d].column};
      if (!open(game, next) || cost[next.row][next.column] == kClosed) continue;
      const int through = distance + cost[next.row][next.column];
      if (through >= best[next.row][next.column]) continue;
      best[next.row][next.column] = through;
      firstStep[next.row][next.column] = cell == start ? d : firstStep[cell.row][cell.column];
      queue.push({through, next.row * kMazeCells + next.column});
    }
  }
  return -1;
}

// With no safe way to food: the open neighbour farthest from the nearest monster.
int fleeStep(const GameState& game, Cell start) {
  int bestDirection = -1;
  float bestDistance = -1;
  for (int d = 0; d < 4; ++d) {
    const Cell next{start.row + kStep[d].row, start.column + kStep[d].column};
    if (!open(game, next)) continue;
    float nearest = 1e9f;
    for (const auto& monster : game.monsters) {
      const glm::vec3 delta = monster->frame.position - cellCentre(next);
      nearest = std::min(nearest, delta.x * delta.x + delta.z * delta.z);
    }
    if (nearest > bestDistance) {
      bestDistance = nearest;
      bestDirection = d;
    }
  }
  return bestDirection;
}

int facing(const Hero& hero) {
  const glm::vec3 r = hero.frame.right;
  if (std::fabs(r.x) > std::fabs(r.z)) return r.x > 0 ? kDown : kUp;
  return r.z > 0 ? kRight : kLeft;
}

// A direction in which a monster stands within range with no wall between.
int monsterInLine(const GameState& game, Cell from) {
  for (int d = 0; d < 4; ++d) {
    bool seen = false;
    alongLine(game, from, kStep[d], kFireRange, [&](Cell cell) {
      for (const auto& monster : game.monsters)
        if (nearestCell(monster->frame.position) == cell) seen = true;
      return !seen;
    });
    if (seen) return d;
  }
  return -1;
}

void press(KeyState& keys, int direction) {
  keys.left = direction == kLeft;
  keys.right = direction == kRight;
  keys.up = direction == kUp;
  keys.down = direction == kDown;
}

} // namespace

KeyState HeroBot::steer(const GameState& game) {
  KeyState keys;
  if (!game.hasHero() || game.levelWon) return keys;
  const Hero& hero = game.hero();
  if (!hero.controlling()) return keys;
  const Cell here = nearestCell(hero.frame.position);
  if (!insideMaze(here)) return keys;

  const int target = monsterInLine(game, here);
  if (target >= 0) {
    // Face the monster (one frame's step toward it at most) and fire.
    if (facing(hero) != target) press(keys, target);
    keys.fire = facing(hero) == target;
    if (keys.fire) return keys;
  }

  int direction = firstStepToTarget(game, here, priceCells(game, here));
  if (direction < 0) direction = fleeStep(game, here);
  if (direction < 0) return keys;

  // Turn onto a crossing lane only near the centre of the cell; until then
  // keep going the way the hero runs, as a player rounds a corner.
  const float offsetX = hero.frame.position.x - here.row * kCellSize;
  const float offsetZ = hero.frame.position.z - here.column * kCellSize;
  const bool turning = (direction <= kRight) != (m_lastDirection <= kRight) && m_lastDirection >= 0;
  const float alongOld = m_lastDirection <= kRight ? offsetZ : offsetX;
  if (turning && std::fabs(alongOld) > 6.0f) direction = m_lastDirection;
  press(keys, direction);
  m_lastDirection = direction;
  keys.fire = keys.fire || target >= 0;
  return keys;
}

} // namespace nibbla
