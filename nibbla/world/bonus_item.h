#pragma once
// Bonus pickups lying in the maze, and the bonuses the hero carries.
#include <cstddef>
#include <string>

#include "nibbla/engine/x_mesh_object.h"

namespace nibbla {

struct GameState;
struct WorldContext;

// Kinds of bonus the hero can carry (at most one entry of each).
enum BonusKind {
  kSuperSpeed = 2, // the hero's time runs 1.5 times as fast
  kArmour = 3,     // bites, shots and traps do no harm
  kGlue = 4,       // monsters and guns get a fifth of the time
  kFastShot = 5,   // shot period 0.4 s
  kTwoBullets = 6, // a second ball ahead of the first
  kFourSides = 7,  // three more balls: backward and to both sides
};
constexpr size_t kNoBonus = 9999;
// Remaining times from this value up never run down.
constexpr float kUnlimitedBonus = 10000.0f;

struct ActiveBonus {
  int kind = 0;
  std::string icon; // picture shown on the HUD
  float remaining = 0;
};

class BonusItem : public XMeshObject {
public:
  // Places the (bound) item at `position`, growing from a tenth of `targetScale`.
  void place(glm::vec3 position, float targetScale);
  // Spins, shows only on an open cell, grows to full size over 2 s.
  void update(float seconds, const GameState& game);

  glm::vec3 targetScale{1.0f};
  int row = 0, column = 0;
};

// Appends an active bonus.
void addActiveBonus(GameState& game, int kind, const std::string& icon, float remaining);
// Runs the bonuses' times down, places their icons and drops the used up.
void updateActiveBonuses(GameState& game, float seconds);
// Loads every item's mesh, so the first item of a kind costs no time in play.
void preloadBonusItems(XMeshTable& meshes, const nibbla_platform::Device& device);
// On a second tick: may drop new items on a random cell.
void spawnBonusItems(GameState& game, WorldContext& context);
// Applies a picked-up item by its model name.
void applyPickup(GameState& game, WorldContext& context, const std::string& model);

} // namespace nibbla
