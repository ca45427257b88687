#pragma once
// Monsters: chase the hero along breadth-first paths toward a flank cell
// that depends on their personality, bite when near, sometimes shoot, and
// are replaced by new ones born at the level's monster starts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nibbla/engine/mdl_model.h"
#include "nibbla/world/maze.h"

namespace nibbla {

struct GameState;
struct WorldContext;

enum MonsterCountdown { kAttackCountdown = 2 };

class Monster : public MdlModel {
public:
  // Creates the model with the start values of its kind and level, then
  // plans a path toward the hero.
  void create(MdlFileTable& files, const std::string& model, glm::vec3 position, GameState& game,
              WorldContext& context);
  // One play frame (after advanceFrame with the same seconds).
  void update(float seconds, GameState& game, WorldContext& context);

  void findPath(Cell target, const GameState& game, WorldContext& context);
  void chooseFlankTarget(const GameState& game);
  void followPath(float seconds);
  void clearState() { run = attack = dying = dead = idle = painState = false; }
  void updateCell();
  // 1..4 for monster1.mdl .. monster4.mdl, 0 for other models.
  int kind() const;

  std::string modelName;
  int health = 100;
  float damageFactor = 1.0f;
  int biteDamage = 100;
  float speed = 180.0f;
  int shotChance = 0;
  int personality = 1;
  int sightRange = 9999;
  bool run = true, attack = false, dying = false, dead = false, idle = false, painState = false;
  bool biteReady = true;
  glm::vec3 waypoint{0.0f};
  std::vector<Cell> path; // from the target back toward the monster
  int pathIndex = 0;
  Cell flankTarget;
  float timeSincePlan = 1.0f;
  int row = 0, column = 0;
  float offsetX = 0, offsetZ = 0;
};

// Monsters alive plus births still under way.
int countLiveMonsters(const GameState& game);
// Starts births while monsters are missing and creates the born ones.
void respawnMonsters(GameState& game, WorldContext& context);
// A hero ball killed the monster at `index`: explosion, sound, score, count.
void killMonster(GameState& game, WorldContext& context, size_t index);

} // namespace nibbla
