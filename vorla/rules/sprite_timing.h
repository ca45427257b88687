#pragma once
// The timing half of the sprite animations: frame stepping on the
// millisecond clock and the precomputed ease-out glide of a moving sprite.
// The rules wait on their running and active flags; the drawing reads the
// same records to place the pictures.
#include <cstdint>
#include <vector>

namespace vorla {

struct SpritePoint {
  float x = 0, y = 0, z = 0;
};

// One instance of a sprite-sheet animation.
struct FrameAnimState {
  uint8_t Frame = 0; // 0 = nothing shown
  int8_t Direction = 1;
  uint32_t LastTick = 0;
  bool Running = false;
};

// Advances an animation of `frameCount` frames when `delay` ms have passed.
// A one-shot animation that passes its last frame clears `Running` and
// restarts at `restartFrame`; a ping-pong one turns round at both ends.
void StepFrameAnim(FrameAnimState& state, uint32_t now, uint32_t delay, uint8_t frameCount, bool pingPong,
                   bool frozen, uint8_t restartFrame);

// A quad that glides from `Start` to `Target` along a precomputed path.
struct MovingSprite {
  SpritePoint Start;
  SpritePoint Target;
  int32_t TargetIndex = 1;
  int32_t Width = 0, Height = 0;
  bool Active = false;
  int32_t CurrentStep = 0;
  int32_t Steps = 0;
  std::vector<float> Distances;   // 1-based; empty unless kept
  std::vector<SpritePoint> Path;  // 1-based
};

// Precomputes the glide: each step covers `fraction` of the remaining way,
// until the rounded position reaches the rounded target.
void PlanPath(MovingSprite& sprite, float fraction, bool keepDistances);

// The step counter of one drawn frame of a gliding sprite with a trail of
// `trail` copies `spacing` path points apart: advances CurrentStep and turns
// the sprite inactive once its rearmost copy reaches the last point. The
// drawing places copy k at Path[spacing * k + CurrentStep] while that exists.
void AdvanceMovingSprite(MovingSprite& sprite, int trail, int spacing, float stepIncrement);

// Sets a sprite up to glide from start to target and rewinds it.
void ArmMovingSprite(MovingSprite& sprite, SpritePoint start, SpritePoint target, int width, int height,
                     float fraction, bool keepDistances);

} // namespace vorla
