/*
 * Steps sprite-sheet frames on the millisecond clock and moves sprites along glide paths worked
 * out in advance. ArmMovingSprite stores the end points and has PlanPath fill the path;
 * AdvanceMovingSprite then only moves an index along it, so a glide can be replayed by rewinding
 * CurrentStep.
 */
#include "vorla/rules/sprite_timing.h"

#include "vorla/rules/arithmetic.h"

namespace vorla {
namespace {

// A fraction of 0 would never arrive; no glide of the game needs more steps.
constexpr int kMaxPathSteps = 100000;

bool Arrived(const SpritePoint& p, const SpritePoint& target) {
  return IntDistance(RoundHalfEven(p.x), RoundHalfEven(p.y), RoundHalfEven(target.x), RoundHalfEven(target.y)) == 0;
}

SpritePoint Toward(const SpritePoint& p, const SpritePoint& target, float f) {
  return {Lerp(p.x, target.x, f), Lerp(p.y, target.y, f), 0.0f};
}

} // namespace

void StepFrameAnim(FrameAnimState& state, uint32_t now, uint32_t delay, uint8_t frameCount, bool pingPong,
                   bool frozen, uint8_t restartFrame) {
  // The unsigned difference stays right when the tick counter wraps. A wait of exactly `delay` is
  // still too short.
  if (frozen || now - state.LastTick <= delay) return;
  if (!pingPong) {
    state.Frame = static_cast<uint8_t>(state.Frame + 1);
    // With 8 frames, the step from 8 to 9 ends the run, so frame 8 is shown for its full delay.
    if (state.Frame > frameCount) {
      state.Running = false;
      state.Frame = restartFrame;
    }
  } else {
    if (state.Direction == 0) state.Direction = 1;
    state.Frame = static_cast<uint8_t>(state.Frame + state.Direction);
    if (state.Frame >= frameCount) state.Direction = -1;
    if (state.Frame <= restartFrame) state.Direction = 1;
  }
  state.LastTick = now;
}

void PlanPath(MovingSprite& sprite, float fraction, bool keepDistances) {
  SpritePoint pos = sprite.Start;
  int count = 0;
  // The first pass only counts. From x 0 to 8 with fraction 0.5 it visits 4, 6, 7 and 7.5, which
  // rounds to 8: four steps. The second pass repeats the same sums to store them.
  do {
    pos = Toward(pos, sprite.Target, fraction);
    ++count;
  } while (!Arrived(pos, sprite.Target) && count < kMaxPathSteps);

  sprite.Steps = count;
  sprite.Path.assign(static_cast<size_t>(count) + 1, SpritePoint{});
  sprite.Distances.assign(keepDistances ? static_cast<size_t>(count) + 1 : 0, 0.0f);
  pos = sprite.Start;
  for (int k = 1; k <= count; ++k) {
    pos = Toward(pos, sprite.Target, fraction);
    sprite.Path[static_cast<size_t>(k)] = pos;
    if (keepDistances)
      sprite.Distances[static_cast<size_t>(k)] = -static_cast<float>(IntDistance(
          RoundHalfEven(pos.x), RoundHalfEven(pos.y), RoundHalfEven(sprite.Target.x), RoundHalfEven(sprite.Target.y)));
  }
}

void AdvanceMovingSprite(MovingSprite& sprite, int trail, int spacing, float stepIncrement) {
  // The increment is rounded before it is added, so 0.5 would not move the sprite.
  sprite.CurrentStep += RoundHalfEven(stepIncrement);
  if (trail < 1) return;
  // The rearmost copy decides; ">=" so a path shorter than the spacing still ends.
  const int rearmost = spacing + sprite.CurrentStep;
  if (rearmost >= sprite.Steps) sprite.Active = false;
  // Start follows the foremost copy still on the path; the stored path does not change with it.
  for (int k = trail; k >= 1; --k) {
    const int idx = spacing * k + sprite.CurrentStep;
    if (idx >= 1 && idx <= sprite.Steps) {
      const SpritePoint& p = sprite.Path[static_cast<size_t>(idx)];
      sprite.Start = p;
      break;
    }
  }
}

void ArmMovingSprite(MovingSprite& sprite, SpritePoint start, SpritePoint target, int width, int height,
                     float fraction, bool keepDistances) {
  sprite.Start = start;
  sprite.Target = target;
  sprite.TargetIndex = 1;
  sprite.Width = width;
  sprite.Height = height;
  PlanPath(sprite, fraction, keepDistances);
  sprite.Active = true;
  sprite.CurrentStep = 0;
}

} // namespace vorla
