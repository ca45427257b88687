#pragma once
// The effects the game spawns where things happen, and their per-frame steps.
#include <memory>
#include <vector>

#include "nibbla/engine/effect_group.h"
#include "platform/common/random.h"

namespace nibbla {

// What every recipe needs: the effect textures, the device and the game's
// random generator.
struct EffectContext {
  TextureCache& effects;
  const nibbla_platform::Device& device;
  platform::Random& random;
};

using SpriteList = std::vector<std::unique_ptr<EffectSprite>>;

// A smoking debris burst at the point; its countdown 1 runs 2 s.
std::unique_ptr<EffectGroup> spawnExplosion(const glm::vec3& point, EffectContext& context);
// Flies and drops the debris. `effectTick` is true on frames where the game's
// effect tick has just restarted. Landing debris leaves a scorch mark in
// `groundMarks` (when over the maze) and a flash and blast in the group.
void updateExplosion(EffectGroup& group, float seconds, bool effectTick, SpriteList& groundMarks,
                     EffectContext& context);
// A group kept alive for 2.6 s by a puff nobody sees.
std::unique_ptr<EffectGroup> spawnPuffGroup(const glm::vec3& point, EffectContext& context);
// The glow where a monster is born, added to `births`; the group carries flares.
std::unique_ptr<EffectGroup> spawnBirthEffect(const glm::vec3& point, SpriteList& births, EffectContext& context);
// Rising flares circling the group's vertical axis while countdown 1 is within (0, 5) s.
void updateFlares(EffectGroup& group, float seconds, bool effectTick, EffectContext& context);
// Sparks thrown out in all directions while countdown 1 is within (0, 5) s.
void updateSparks(EffectGroup& group, float seconds, bool effectTick, const MovingFrame& camera,
                  EffectContext& context);

// The sprite the game places for a one-off flash or explosion (fx1_, me_,
// nm1): the sequence played once, additively, `size` units wide.
EffectSpriteRecord flashRecord(const glm::vec3& point, const std::string& baseName, int frameCount, float size);

} // namespace nibbla
