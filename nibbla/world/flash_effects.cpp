/*
 * Turns each kind of game event into a one-off sprite by passing a fixed image base, frame count
 * and size to one shared helper, which appends the result to the game's flash list.
 */
#include "nibbla/world/flash_effects.h"

#include <memory>
#include <string>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {
namespace {

// The sprite is created fully before the move, after which game.flashes owns it.
void addFlash(GameState& game, WorldContext& context, glm::vec3 point, const std::string& base, int frames,
              float size) {
  auto flash = std::make_unique<EffectSprite>();
  flash->create(flashRecord(point, base, frames, size), context.textures.effects, context.device);
  game.flashes.push_back(std::move(flash));
}

} // namespace

void addBigExplosion(GameState& game, WorldContext& context, glm::vec3 point) {
  addFlash(game, context, point, "fx1_", 9, 150);
}

void addSmallExplosion(GameState& game, WorldContext& context, glm::vec3 point) {
  addFlash(game, context, point, "me_", 16, 45);
}

void addPickupFlash(GameState& game, WorldContext& context, glm::vec3 point) {
  addFlash(game, context, point, "nm1", 10, 100);
}

} // namespace nibbla
