#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/common/input_event.h"

namespace nibbla {

// The window's pop-up menu at the cursor: Go/stop, Single step, Change
// device..., Exit. Built inside an ImGuiLayer frame.
class ContextMenu {
public:
  ContextMenu(int x, int y) : m_x(x), m_y(y) {}
  // The chosen command, 0 when dismissed (Esc or a click elsewhere), or
  // nothing while the menu stays open.
  std::optional<uint32_t> draw(const std::vector<platform::InputEvent>& events);

private:
  int m_x, m_y;
  bool m_opened = false;
};

} // namespace nibbla
