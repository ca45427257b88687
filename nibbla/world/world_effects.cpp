/*
 * Turns game events into short-lived sprites: the public functions pick a frame name, frame count
 * and size, and one shared helper creates the sprite and appends it to the game's flash list.
 */
#include "nibbla/world/world_effects.h"

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {
namespace {

// The sprite is created before it is pushed, so an exception from create leaves the list as it
// was.
void addFlash(GameState& game, WorldContext& context, glm::vec3 at, const char* frames, int frameCount, float size) {
  auto flash = std::make_unique<EffectSprite>();
  flash->create(flashRecord(at, frames, frameCount, size), context.textures.effects, context.device);
  game.flashes.push_back(std::move(flash));
}

} // namespace

void addExplosionFlash(GameState& game, WorldContext& context, glm::vec3 at) {
  addFlash(game, context, at, "fx1_", 9, 150);
}

void addSmallExplosion(GameState& game, WorldContext& context, glm::vec3 at) {
  addFlash(game, context, at, "me_", 16, 45);
}

void addPickupFlash(GameState& game, WorldContext& context, glm::vec3 at) {
  addFlash(game, context, at, "nm1", 10, 100);
}

} // namespace nibbla
