#pragma once
// One menu page: nine element lists updated and drawn in fixed orders, an
// optional parent page drawn underneath and a per-frame callback. The
// first update after a page is (re)built does nothing, so the click that
// opened it does not reach it. Besides the mouse, the Up and Down keys
// choose among the page's buttons and Enter presses the chosen one.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "nibbla/ui/edit_box.h"
#include "nibbla/ui/held_keys.h"
#include "nibbla/ui/slider.h"
#include "nibbla/ui/text_button.h"
#include "nibbla/ui/widget.h"

namespace nibbla {

// What one menu frame gives the page.
struct ScreenInput {
  float seconds = 0;
  float pointerX = 0, pointerY = 0;
  bool pressed = false, released = false; // the left button went down / up this frame
  const HeldKeys* keys = nullptr;
  float* keyGuard = nullptr; // the game's shared Esc/Enter/Tab guard, seconds
  bool menuMode = true;
};

// Seconds a guarded key (Esc, Enter, S, Tab) is ignored after it acted.
inline constexpr float kKeyGuardSeconds = 0.3f;

// True (and the guard restarts) when `key` is down and the guard has run out.
bool takeGuardedKey(const ScreenInput& input, int key);

class Screen {
public:
  static constexpr int kRadioGroups = 5;

  // Runs the frame in the fixed order; returns the callback's result (0
  // without one, or outside menu mode).
  int update(const ScreenInput& input);
  // Parent first, then pictures, radio groups, text buttons, edit boxes, sliders.
  void draw(nibbla_platform::Device& device, float screenScale);
  // Frees every element; the next update is skipped.
  void clear();

  Widget& addPicture();
  TextButton& addTextButton();
  EditBox& addEditBox();
  Widget& addRadioButton(int group);
  Slider& addSlider();

  Screen* parent = nullptr;
  bool skipNextUpdate = true;
  bool active = false;
  std::function<int(const ScreenInput&)> callback;

  std::vector<std::unique_ptr<Widget>> pictures;
  std::vector<std::unique_ptr<TextButton>> textButtons;
  std::vector<std::unique_ptr<EditBox>> editBoxes;
  std::array<std::vector<std::unique_ptr<Widget>>, kRadioGroups> radioGroups;
  std::vector<std::unique_ptr<Slider>> sliders;

private:
  void moveFocus();
  void updateKeyChoice(const ScreenInput& input);

  int m_keyChoice = -1; // the button the arrow keys chose among those that act; -1 none yet
};

} // namespace nibbla
