#pragma once
#include <string>

#include <glm/glm.hpp>

#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// A horizontal square in the world whose tiled texture scrolls (the sky).
class ScrollingPanel {
public:
  // Stores the panel and loads its texture into the effect textures.
  void setup(const std::string& name, const glm::vec3& centre, float halfSize, float heightOffset, float tiling,
             float uSpeed, float vSpeed, TextureCache& effects, const nibbla_platform::Device& device);
  // Scrolls by `amount` (speed factor x elapsed seconds); an offset passing
  // 1 restarts at 0, one passing below 0 restarts at 1.
  void advance(float amount);
  // Without depth, as a backdrop drawn first. `behindScene` tests depth
  // instead (still writing none), so a panel drawn after the opaque scene
  // fills only the pixels left uncovered and costs only what shows.
  void draw(nibbla_platform::Device& device, const TextureCache& effects, bool behindScene = false) const;

  float halfSize = 0, heightOffset = 0, tiling = 1;
  std::string textureName;
  glm::vec3 centre{0, 0, 0};
  float uSpeed = 0, vSpeed = 0;
  float uOffset = 0, vOffset = 0;
};

} // namespace nibbla
