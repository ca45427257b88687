#pragma once
// The one-off flashes the rules leave where something happens.
#include <glm/vec3.hpp>

namespace nibbla {

struct GameState;
struct WorldContext;

// A big explosion ("fx1_", 150 units): a kill, a bite, a hit on the hero.
void addExplosionFlash(GameState& game, WorldContext& context, glm::vec3 at);
// A small explosion ("me_", 45 units): a shot against a wall or a monster it did not kill.
void addSmallExplosion(GameState& game, WorldContext& context, glm::vec3 at);
// The sparkle of a picked-up bonus ("nm1", 100 units).
void addPickupFlash(GameState& game, WorldContext& context, glm::vec3 at);

} // namespace nibbla
