#pragma once
// The player's character: runs along the maze lanes on the arrow keys,
// shoots fire balls, takes hits, dies and returns, picks up bonuses.
#include "nibbla/engine/mdl_model.h"

namespace nibbla {

struct GameState;
struct WorldContext;

enum HeroCountdown { kShotCooldown = 0, kDeathCountdown = 1, kReturnProtection = 2 };

class Hero : public MdlModel {
public:
  // Creates the model and sets the start values for the difficulty.
  void create(MdlFileTable& files, std::string_view model, glm::vec3 position, int difficulty);
  // One play frame with the hero's scaled seconds.
  void update(float seconds, GameState& game, WorldContext& context);
  void updateCell();

  bool controlling() const { return countdowns[kDeathCountdown].remaining == 0.0f; }
  bool dying() const { return countdowns[kDeathCountdown].running(); }
  bool protectedFromHits() const { return dying() || countdowns[kReturnProtection].running(); }

  int health = 100;
  bool pain = false;
  float baseSpeed = 290.0f;
  float currentSpeed = 290.0f;
  float shotPeriod = 0.75f;
  int row = 0, column = 0;
  float offsetX = 0, offsetZ = 0;

private:
  void steer(float seconds, GameState& game, WorldContext& context);
  void shoot(GameState& game, WorldContext& context);
  void takePain(GameState& game, WorldContext& context);
  void pickUpItems(GameState& game, WorldContext& context);
};

// Shots and traps do no harm while the level is ending, the hero is dying
// or just back, or armour is on.
bool heroShielded(const GameState& game);
// Hits the hero takes from monsters, shots and traps: health lost, pain,
// and an explosion at the hero.
void hurtHero(GameState& game, WorldContext& context, int damage);

} // namespace nibbla
