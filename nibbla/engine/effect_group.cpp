/*
 * Advances a group's countdowns and sprites, draws them and creates new ones.
 */
#include "nibbla/engine/effect_group.h"

#include <algorithm>

namespace nibbla {

void EffectGroup::update(float seconds) {
  for (Countdown& c : countdowns) c.update(seconds);
  // Dead sprites go before the update, so one that dies in it stays listed, and keeps the group
  // live, until the next call.
  std::erase_if(sprites, [](const std::unique_ptr<EffectSprite>& s) { return !s->alive; });
  for (const auto& sprite : sprites) sprite->update(seconds);
  live = !sprites.empty();
}

void EffectGroup::draw(const MovingFrame& camera, nibbla_platform::Device& device, const TextureCache& effects) {
  if (!drawFlag) return;
  for (const auto& sprite : sprites) sprite->drawFacing(camera, device, effects);
}

EffectSprite& EffectGroup::add(const EffectSpriteRecord& record, TextureCache& effects,
                               const nibbla_platform::Device& device) {
  sprites.push_back(std::make_unique<EffectSprite>());
  sprites.back()->create(record, effects, device);
  // The reference survives growth of the vector, but not the sprite's removal.
  return *sprites.back();
}

} // namespace nibbla
