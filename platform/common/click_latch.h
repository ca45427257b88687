#pragma once
#include <vector>

#include "platform/common/input_event.h"

namespace platform {

// Games read the mouse buttons once per frame, so a press released before
// the next poll (a touchpad tap, a synthetic click) would never be seen.
// The latch holds back a button's release that follows its press within the
// same frame, together with every later event of that frame (order is kept),
// and hands them out at the start of the next frame: the game sees the
// button down on one frame and up on the next. Applied identically to live
// input and to replays, so recordings keep their format and meaning.
class ClickLatch {
public:
  // Returns this frame's events: those held back last frame, then `events`,
  // cut before the first release of a button pressed earlier in the list.
  std::vector<InputEvent> apply(const std::vector<InputEvent>& events);

private:
  std::vector<InputEvent> m_held;
};

} // namespace platform
