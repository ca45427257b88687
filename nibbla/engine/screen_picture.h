#pragma once
#include <string>

#include <glm/glm.hpp>

#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// A textured rectangle on the virtual screen (1000 units wide; positions are
// multiplied by the screen scale, the back-buffer width x 0.001), drawn over
// everything with alpha blending.
class ScreenPicture {
public:
  struct Filters {
    uint32_t mip = nibbla_platform::Filter::None;
    uint32_t min = nibbla_platform::Filter::Linear;
    uint32_t mag = nibbla_platform::Filter::Linear;
  };

  // Stores the placement (centre x, depth, y and half sizes in virtual
  // units), colour (0..255 per component) and filters, and loads the
  // picture into `pictures`. The picture is visible afterwards.
  void setup(float x, float depth, float y, float halfWidth, float halfHeight, const std::string& textureName,
             float r, float g, float b, float a, Filters filters, TextureCache& pictures,
             const nibbla_platform::Device& device);
  void draw(nibbla_platform::Device& device, const TextureCache& pictures, float screenScale) const;

  float halfWidth = 0, halfHeight = 0;
  glm::vec3 position{0, 0, 0}; // x, depth, y
  glm::vec3 initialPosition{0, 0, 0};
  glm::vec3 upAxis{0, 1, 0}, normal{0, 0, -1}, rightAxis{1, 0, 0};
  float r = 255, g = 255, b = 255, a = 255;
  std::string textureName;
  Filters filters;
  float u0 = 0.01f, v0 = 0.01f, u1 = 0.99f, v1 = 0.99f;
  bool visible = false;
};

} // namespace nibbla
