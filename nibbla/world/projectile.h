#pragma once
// Fire balls of the hero, the monsters and the guns, and what they hit.
#include "nibbla/engine/effect_sprite.h"

namespace nibbla {

struct GameState;
struct WorldContext;

struct Projectile {
  EffectSprite sprite;
  float speed = 0;
};

// A fire ball at `position` flying along `direction` at `speed`.
std::unique_ptr<Projectile> makeFireBall(glm::vec3 position, glm::vec3 direction, float speed,
                                         WorldContext& context);
// Monster and gun shots: walls stop them, the hero takes their hits.
void updateMonsterProjectiles(GameState& game, WorldContext& context, float seconds);
// Hero shots: walls stop them (breakable blocks and guns lose health), the
// first monster within reach is hit.
void updateHeroProjectiles(GameState& game, WorldContext& context, float seconds);

} // namespace nibbla
