#pragma once
// The keys the widgets read as held, filled by the game from its input
// events. Printable keys are named by the character they type without
// Shift ('a', '7', ';', ' '); the other keys the menus read have their own
// names. Keeps the platform's key codes out of the widgets.
#include <bitset>

namespace nibbla {

class HeldKeys {
public:
  enum Key : int {
    kLeftShift = 256,
    kRightShift,
    kTab,
    kBackspace,
    kEnter,
    kPadMultiply,
    kPadPlus,
    kPadMinus,
    kPadDivide,
    kUp,
    kDown,
    kKeyCount
  };

  void set(int key, bool down) {
    if (key >= 0 && key < kKeyCount) m_down[static_cast<size_t>(key)] = down;
  }
  bool down(int key) const { return key >= 0 && key < kKeyCount && m_down[static_cast<size_t>(key)]; }
  bool shift() const { return down(kLeftShift) || down(kRightShift); }
  void clear() { m_down.reset(); }

private:
  std::bitset<kKeyCount> m_down;
};

} // namespace nibbla
