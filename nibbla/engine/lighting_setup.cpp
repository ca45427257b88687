/*
 * Fills in device materials and lights from a few numbers, setting the remaining fields to fixed
 * values.
 */
#include "nibbla/engine/lighting_setup.h"

#include "platform/nibbla/math_helpers.h"

namespace nibbla {

using namespace nibbla_platform;

Material initMaterial(float r, float g, float b, float a) {
  Material material;
  material.diffuse = material.ambient = {r, g, b, a};
  material.specular = material.emissive = {};
  material.power = 0;
  return material;
}

Light initLight(uint32_t type, float x, float y, float z) {
  Light light;
  light.type = type;
  light.diffuse = {1, 1, 1, 0};
  light.specular = light.ambient = {};
  light.position = {x, y, z};
  // The direction comes from the position, so it points away from the origin: (0, -2, 0) gives (0,
  // -1, 0).
  light.direction = vec3Normalize({x, y, z});
  light.range = 1000;
  light.falloff = 0;
  light.attenuation0 = light.attenuation1 = light.attenuation2 = 0;
  light.theta = light.phi = 0;
  return light;
}

} // namespace nibbla
