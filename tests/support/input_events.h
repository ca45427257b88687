/*
 * Builds single input events for tests to feed in by hand. Each helper sets just the fields its
 * kind of event needs and leaves the others at InputEvent's defaults.
 */
#pragma once
// Input events as a test script writes them.
#include <cstdint>

#include "platform/common/input_event.h"

namespace test_support {

inline platform::InputEvent buttonEvent(int button, bool down) {
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::Button;
  e.button = button;
  e.down = down;
  return e;
}

// `type` isn't set here, so it stays at InputEvent's default.
inline platform::InputEvent mouseEvent(int x, int y) {
  platform::InputEvent e;
  e.x = x;
  e.y = y;
  return e;
}

inline platform::InputEvent keyEvent(int32_t key, bool down) {
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::Key;
  e.key = key;
  e.down = down;
  return e;
}

} // namespace test_support
