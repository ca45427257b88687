#pragma once
// Blocks of the maze, electric traps that flash on their cell, and electric
// traps that slide between walls.
#include "nibbla/engine/effect_sprite.h"
#include "nibbla/engine/x_mesh_object.h"

namespace nibbla {

struct GameState;
struct WorldContext;

class Block : public XMeshObject {
public:
  int row = 0, column = 0;
  int hitPoints = 100;
};

// Index of the block standing exactly on the cell's centre, or 9999.
size_t blockAt(const GameState& game, int row, int column);

class ElectricTrap : public XMeshObject {
public:
  void setCycle(float seconds, WorldContext& context);
  void update(float seconds);
  // Lightning shows in the last third of the cycle; it hurts only strictly inside it.
  bool lightningVisible() const { return cycle / 3 >= phase; }
  bool dangerous() const { return cycle / 3 > phase; }

  float cycle = 3.0f;
  float phase = 0.0f;
  int row = 0, column = 0;
  EffectSprite lightning;
};

class MovingTrap : public XMeshObject {
public:
  void setVelocity(glm::vec3 velocity) { this->velocity = velocity; }
  void update(float seconds, const GameState& game);

  glm::vec3 velocity{0.0f};
  int row = 0, column = 0;
  EffectSprite lightning;
};

// Both trap lists: move them and let them hurt the hero on its cell.
void updateTraps(GameState& game, WorldContext& context, float seconds);

} // namespace nibbla
