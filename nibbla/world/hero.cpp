// The hero's frame: steering along the lanes, shooting, pain, death and
// return, and picking up bonus items.
#include "nibbla/world/hero.h"

#include <algorithm>
#include <cmath>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

void hurtHero(GameState& game, WorldContext& context, int damage) {
  Hero& hero = game.hero();
  hero.health -= damage;
  hero.pain = true;
  auto flash = std::make_unique<EffectSprite>();
  flash->create(flashRecord(hero.frame.position, "fx1_", 9, 150), context.textures.effects, context.device);
  game.flashes.push_back(std::move(flash));
}

} // namespace nibbla
