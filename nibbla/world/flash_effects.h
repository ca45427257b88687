#pragma once
// The one-off sprites the rules place where something is hit or taken.
#include <glm/vec3.hpp>

namespace nibbla {

struct GameState;
struct WorldContext;

// The big burst (a monster killed, the hero hit): "fx1_", 150 units.
void addBigExplosion(GameState& game, WorldContext& context, glm::vec3 point);
// The small burst where a shot stops: "me_", 45 units.
void addSmallExplosion(GameState& game, WorldContext& context, glm::vec3 point);
// The sparkle of a picked-up bonus: "nm1", 100 units.
void addPickupFlash(GameState& game, WorldContext& context, glm::vec3 point);

} // namespace nibbla
