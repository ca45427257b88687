// Blocks found by position, electric traps pulsing on their cell, moving
// traps bouncing between walls, and the harm both kinds do to the hero.
#include "nibbla/world/traps.h"

#include <cmath>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {
namespace {

const glm::vec3 kSky{0, 100, 0};
// A moving trap that ran into a wall backs out by at most this far in one
// frame: far more than the half cell plus one frame's step it can be in.
constexpr float kMaxBackOut = 2.0f * kCellSize;

bool heroOnCell(const GameState& game, int row, int column) {
  return nearestCell(game.hero().frame.position) == Cell{row, column};
}

} // namespace

size_t blockAt(const GameState& game, int row, int column) {
  // Exact centre only: a block shifted by its description is never found.
  const float x = static_cast<float>(row) * kCellSize, z = static_cast<float>(column) * kCellSize;
  for (size_t i = 0; i < game.blocks.size(); ++i) {
    const glm::vec3& p = game.blocks[i]->frame.position;
    if (p.x == x && p.z == z) return i;
  }
  return 9999;
}

void ElectricTrap::setCycle(float seconds, WorldContext& context) {
  cycle = seconds;
  phase = static_cast<float>(context.randomIn(0, static_cast<int>(seconds * 1000))) * 0.001f;
  const Cell cell = nearestCell(frame.position);
  row = cell.row;
  column = cell.column;
}

void ElectricTrap::update(float seconds) {
  lightning.frame.turnToward(lightning.frame.forward, lightning.frame.position + kSky);
  phase -= seconds;
  if (phase <= 0) phase = cycle;
  lightning.visible = lightningVisible();
  lightning.update(seconds);
}

void MovingTrap::update(float seconds, const GameState& game) {
  Cell cell = nearestCell(frame.position);
  row = cell.row;
  column = cell.column;
  const glm::vec3 step = velocity * seconds;
  frame.position += step;
  if (gridAt(game.wallGrid, cell) > 0) {
    velocity = -velocity;
    // Back out of the wall cell. A frame of no time (or no speed) makes no
    // progress, and the walk is bounded in any case, so it always ends.
    const float stepLength = glm::length(step);
    const int maxSteps = stepLength > 0 ? static_cast<int>(std::ceil(kMaxBackOut / stepLength)) : 0;
    for (int i = 0; i < maxSteps && gridAt(game.wallGrid, cell) > 0; ++i) {
      cell = nearestCell(frame.position);
      row = cell.row;
      column = cell.column;
      frame.position += velocity * seconds;
    }
  }
  lightning.frame.position.x = frame.position.x;
  lightning.frame.position.z = frame.position.z;
  lightning.frame.turnToward(lightning.frame.forward, lightning.frame.position + kSky);
  lightning.update(seconds);
}

void updateTraps(GameState& game, WorldContext& context, float seconds) {
  for (const auto& trap : game.electricTraps) {
    trap->update(seconds);
    if (!heroShielded(game) && trap->dangerous() && game.hero().health >= 1 &&
        heroOnCell(game, trap->row, trap->column))
      hurtHero(game, context, 100);
  }
  for (const auto& trap : game.movingTraps) {
    trap->update(seconds, game);
    if (!heroShielded(game) && game.hero().health > 0 && heroOnCell(game, trap->row, trap->column))
      hurtHero(game, context, 100);
  }
}

} // namespace nibbla
