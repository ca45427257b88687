/*
 * Handles input in two stages: events update the device fields as they arrive, then UpdateMouse
 * copies those into the state the screens read. The cursor animation keeps its own timer.
 */
#include "vorla/io/input.h"

namespace vorla {

bool ApplyInputEvents(GameContext& ctx, const std::vector<platform::InputEvent>& events) {
  using platform::InputEvent;
  InputState& in = ctx.input;
  bool close = false;
  for (const InputEvent& e : events) {
    switch (e.type) {
    case InputEvent::Type::Mouse:
      in.DeviceX = e.x;
      in.DeviceY = e.y;
      break;
    case InputEvent::Type::Button:
      if (e.button == 1) in.DeviceLeft = e.down;
      if (e.button == 3) in.DeviceRight = e.down;
      break;
    case InputEvent::Type::Key:
      if (e.down) Form_KeyDown(ctx, e.key);
      else Form_KeyUp(ctx, e.key);
      break;
    case InputEvent::Type::Window:
      if (e.window == InputEvent::Window::Close) close = true;
      break;
    default:
      break;
    }
  }
  return close;
}

void UpdateMouse(GameContext& ctx) {
  InputState& in = ctx.input;
  in.MouseX = in.DeviceX;
  in.MouseY = in.DeviceY;
  in.MouseState.Buttons[0] = in.DeviceLeft ? kButtonDown : 0;
  in.MouseState.Buttons[1] = in.DeviceRight ? kButtonDown : 0;
  const uint32_t now = ctx.TickCount();
  // A held left button reads as down for one frame per lock period: pressed at tick 1000, it reads
  // as up until 1300 and down again from 1301. The 64-bit cast keeps the difference from wrapping
  // below zero.
  if (static_cast<int64_t>(now) - in.LastClickTick < kClickLockMs) in.MouseState.Buttons[0] = 0;
  else if (in.MouseState.Buttons[0] == kButtonDown) in.LastClickTick = now;
}

void StepCursorFrame(GameContext& ctx) {
  InputState& in = ctx.input;
  const uint32_t now = ctx.TickCount();
  if (static_cast<int64_t>(now) - in.CursorFrameTick < kCursorFrameMs) return;
  in.CursorFrameTick = now;
  // Frames run from 1 to 8 and then start over at 1.
  in.CursorFrame = in.CursorFrame >= 8 ? 1 : in.CursorFrame + 1;
}

} // namespace vorla
