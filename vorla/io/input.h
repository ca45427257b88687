#pragma once
// Mouse and keys: the platform's events update the device state, the mouse
// reader turns it into the state the screens read once per frame (with the
// click lock that spaces held clicks 301 ms apart), and the function keys
// change phases, help, music and volume.
#include <vector>

#include "platform/common/input_event.h"
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr uint32_t kClickLockMs = 301;
inline constexpr uint32_t kCursorFrameMs = 46;

// Feeds one frame's platform events into the device state and the key
// handlers. Returns true when the window asked to close.
bool ApplyInputEvents(GameContext& ctx, const std::vector<platform::InputEvent>& events);

// Once per frame, before anything reads the mouse.
void UpdateMouse(GameContext& ctx);

// Key events of the main window (SDL keycodes).
void Form_KeyDown(GameContext& ctx, int32_t key);
void Form_KeyUp(GameContext& ctx, int32_t key);

// Advances the cursor animation (about 22 frames per second).
void StepCursorFrame(GameContext& ctx);

// The carried-ball rule (input_state.h) at the frame's time.
inline bool ShowsCarriedBall(const GameContext& ctx) {
  return ShowsCarriedBall(ctx.state, ctx.input, ctx.TickCount());
}

} // namespace vorla
