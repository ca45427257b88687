/*
 * Merges the events held from the last call with the new ones and passes them on up to the first
 * release that must wait for the next call.
 */
#include "platform/common/click_latch.h"

#include <array>

namespace platform {

std::vector<InputEvent> ClickLatch::apply(const std::vector<InputEvent>& events) {
  std::vector<InputEvent> pending = std::move(m_held);
  m_held.clear();
  pending.insert(pending.end(), events.begin(), events.end());

  std::array<bool, 8> pressed{}; // buttons pressed earlier in this frame
  std::vector<InputEvent> now;
  now.reserve(pending.size());
  for (size_t i = 0; i < pending.size(); ++i) {
    const InputEvent& e = pending[i];
    if (e.type == InputEvent::Type::Button && e.button >= 0 && e.button < int(pressed.size())) {
      if (!e.down && pressed[size_t(e.button)]) {
        // Down, up, down, up of one button takes three calls: down; up, down; up.
        m_held.assign(pending.begin() + std::ptrdiff_t(i), pending.end());
        break;
      }
      if (e.down) pressed[size_t(e.button)] = true;
    }
    now.push_back(e);
  }
  return now;
}

} // namespace platform
