#pragma once
// Parts several creatures share: a hinged jaw with teeth, and eyes.
#include "content/nibbla/models/model_builder.h"

namespace models {

struct JawCells {
  UvCell skin;  // outside of the lower jaw
  UvCell teeth; // upper mouth: dark with a row of teeth at the rim
  UvCell tongue; // lower mouth: tongue with teeth at the rim
};

// A mouth at `centre` (the lips' centre) of half-size `radii`: the upper
// teeth belong to `head`, the lower jaw (bowl, teeth and tongue) to `jaw`.
// Turning the jaw about y (positive) opens the mouth.
void addJaw(ModelBuilder& b, int head, int jaw, int skin, const JawCells& cells, glm::vec3 centre, glm::vec3 radii);

// An eyeball of `radius` at `centre`, looking along `look`.
void addEye(ModelBuilder& b, int bone, int skin, const UvCell& cell, glm::vec3 centre, float radius, glm::vec3 look);

} // namespace models
