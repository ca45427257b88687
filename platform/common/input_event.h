#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One input event in the program's logical coordinates. Keys carry SDL
// keycodes, which the recording stores by name.
struct InputEvent {
  enum class Type { Mouse, Button, Wheel, Key, Text, Window };
  enum class Window { Close, FocusLost, FocusGained, Minimized, Restored };

  Type type = Type::Mouse;
  int x = 0, y = 0;   // Mouse: logical position
  int dx = 0, dy = 0; // Mouse: relative motion; Wheel: steps
  int button = 0;     // Button: 1 left, 2 middle, 3 right
  bool down = false;  // Button, Key
  int32_t key = 0;    // Key: SDL keycode
  uint16_t modifiers = 0; // Key: SDL key modifiers (shift, ctrl, alt)
  std::string text;   // Text: UTF-8
  Window window = Window::Close;

  bool operator==(const InputEvent&) const = default;
};

} // namespace platform
