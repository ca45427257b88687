/*
 * Adds jaws and eyes to a ModelBuilder as whole or half ellipsoids, each bound to a single bone.
 */
#include "content/nibbla/models/creature_parts.h"

namespace models {

void addJaw(ModelBuilder& b, int head, int jaw, int skin, const JawCells& cells, glm::vec3 centre, glm::vec3 radii) {
  // The cells' teeth are at their top, so the caps map it to their rim.
  b.addShape({.bone = jaw, .skin = skin, .cell = cells.skin, .centre = centre, .radii = radii, .latitudeFrom = 0.5f,
              .rings = 5, .segments = 14});
  // The upper half of a flat ellipsoid closes the bowl. Its band runs from pole to rim, so flipV
  // is needed to bring the teeth to the rim.
  b.addShape({.bone = jaw, .skin = skin, .cell = cells.tongue, .centre = centre,
              .radii = {radii.x * 0.95f, radii.y * 0.95f, 1.2f}, .latitudeTo = 0.5f, .rings = 4, .segments = 14,
              .flipV = true});
  b.addShape({.bone = head, .skin = skin, .cell = cells.teeth, .centre = centre + glm::vec3(0, 0, 0.3f),
              .radii = {radii.x * 0.95f, radii.y * 0.95f, 1.5f}, .latitudeFrom = 0.5f, .rings = 4, .segments = 14});
}

void addEye(ModelBuilder& b, int bone, int skin, const UvCell& cell, glm::vec3 centre, float radius, glm::vec3 look) {
  // The pole faces along look, so the top edge of the cell gathers at the front of the eye.
  b.addShape({.bone = bone, .skin = skin, .cell = cell, .centre = centre, .radii = {radius, radius, radius * 1.1f},
              .axes = poleAlong(look), .rings = 7, .segments = 12});
}

} // namespace models
