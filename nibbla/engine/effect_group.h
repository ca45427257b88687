#pragma once
#include <array>
#include <memory>
#include <vector>

#include "nibbla/engine/countdown.h"
#include "nibbla/engine/effect_sprite.h"

namespace nibbla {

// A flying piece of an explosion: it moves along its frame's forward axis
// and falls on a curve set by its lift.
struct DebrisPiece {
  MovingFrame frame;
  float lift = 0.0f;
};

// Sprites that belong together (an explosion, a puff, flares), with a frame,
// ten countdowns and, for explosions, debris. It is live while it holds a
// sprite; the game discards it afterwards.
class EffectGroup {
public:
  // Advances the countdowns, drops dead sprites, updates the rest.
  void update(float seconds);
  // Draws every sprite facing the camera, in list order, when drawing is on.
  void draw(const MovingFrame& camera, nibbla_platform::Device& device, const TextureCache& effects);
  EffectSprite& add(const EffectSpriteRecord& record, TextureCache& effects, const nibbla_platform::Device& device);

  bool drawFlag = true;
  bool live = true;
  bool birthFlag = false;
  MovingFrame frame;
  std::vector<std::unique_ptr<EffectSprite>> sprites;
  std::array<Countdown, 10> countdowns{};
  std::vector<DebrisPiece> debris;
};

} // namespace nibbla
