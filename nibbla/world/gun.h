#pragma once
// Guns on posts that fire along the corridors, some turning to new aims.
#include "nibbla/engine/mdl_model.h"

namespace nibbla {

struct GameState;
struct WorldContext;

enum GunCountdown { kFireCountdown = 0 };

class Gun : public MdlModel {
public:
  void create(MdlFileTable& files, const std::string& model, glm::vec3 position, int kind, int level);
  void update(float seconds, GameState& game, WorldContext& context);
  void shoot(GameState& game, WorldContext& context);
  void chooseAim(const GameState& game, WorldContext& context);
  void turn(float seconds);

  int kind = 1;
  int health = 100;
  int row = 0, column = 0;
  float firePeriod = 0.5f;
  glm::vec3 aim{0.0f};
};

// Index of the gun standing exactly on the cell's centre, or 9999.
size_t gunAt(const GameState& game, int row, int column);

} // namespace nibbla
