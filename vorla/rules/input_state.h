#pragma once
// The mouse state every screen reads once per frame, and the device state
// the platform's events feed it from.
#include <array>
#include <cstdint>

#include "vorla/rules/game_state.h"

namespace vorla {

inline constexpr uint8_t kButtonDown = 128;

struct MouseStateRecord {
  int32_t X = 0, Y = 0, Z = 0;       // movement, not used
  std::array<uint8_t, 4> Buttons{}; // 0 left, 1 right; 128 while pressed
};

struct InputState {
  // What the rules read (set by UpdateMouse).
  int32_t MouseX = 0, MouseY = 0;
  MouseStateRecord MouseState;
  uint32_t LastClickTick = 0;
  // Cursor animation.
  int32_t CursorFrame = 1;
  uint32_t CursorFrameTick = 0;
  // The device as the platform's events left it.
  int32_t DeviceX = 0, DeviceY = 0;
  bool DeviceLeft = false, DeviceRight = false;

  bool LeftDown() const { return MouseState.Buttons[0] == kButtonDown; }
  bool RightDown() const { return MouseState.Buttons[1] == kButtonDown; }
  // A routine that acts on a click consumes it.
  void ReleaseLeft() { MouseState.Buttons[0] = 0; }
  void ReleaseRight() { MouseState.Buttons[1] = 0; }
  void PressLeft() { MouseState.Buttons[0] = kButtonDown; }
};

// The cursor carries a ball while a human may place one and the click lock
// has run out. Not on the weapon bar: a click there buys, and the ball would
// hide the icon under the pointer.
inline bool ShowsCarriedBall(const GameState& s, const InputState& input, uint32_t now) {
  return static_cast<int64_t>(now) - input.LastClickTick > 300 &&
         !s.Players[static_cast<size_t>(s.CurrentPlayer) % s.Players.size()].IsComputer &&
         (s.TurnFlags & TurnFlag::AwaitInput) && s.SelectedWeapon == 0;
}

} // namespace vorla
