/*
 * Runs one menu page. update() hands the pointer and button events to the elements in a fixed
 * order and settles what concerns several of them at once: the keyboard's chosen button, one
 * checked radio button per group, and the focus among edit boxes. The keys handled here pass
 * through takeGuardedKey() and share one guard, so a key that acts blocks the ones asked for later
 * in the same frame. draw() paints the parent page first, and clear() empties the page for
 * rebuilding.
 */
#include "nibbla/ui/screen.h"

#include <cassert>

namespace nibbla {

bool takeGuardedKey(const ScreenInput& input, int key) {
  // Without keys or a guard no key is ever taken. After one acts, even a held key is refused until
  // the guard has fallen to 0 or below.
  if (!input.keys || !input.keyGuard || !input.keys->down(key) || *input.keyGuard > 0) return false;
  *input.keyGuard = kKeyGuardSeconds;
  return true;
}

int Screen::update(const ScreenInput& in) {
  if (skipNextUpdate) {
    skipNextUpdate = false;
    return 0;
  }
  const float px = in.pointerX, py = in.pointerY;
  for (auto& button : textButtons) button->update(px, py, in.seconds, in.released);
  // Must follow the buttons' own update, which resets their colours and would wipe out the
  // highlight set here.
  updateKeyChoice(in);
  for (auto& group : radioGroups)
    for (auto& radio : group) radio->update(px, py, in.seconds, in.released);
  for (auto& slider : sliders) slider->update(px, py, in.seconds, in.pressed, in.released);

  // Within a group, the member that changed unchecks all the others.
  for (auto& group : radioGroups)
    for (auto& changed : group) {
      // setChecked() does not set `changed`, so unchecking the others starts no further round.
      if (!changed->changed) continue;
      for (auto& other : group)
        if (other != changed && other->checked) other->setChecked(false);
    }

  for (auto& picture : pictures) picture->update(px, py, in.seconds, in.released);
  static const HeldKeys kNoKeys;
  for (auto& box : editBoxes) box->update(px, py, in.seconds, in.released, in.keys ? *in.keys : kNoKeys);
  for (auto& clicked : editBoxes)
    if (clicked->justClicked)
      for (auto& other : editBoxes)
        if (other != clicked) other->focused = false;

  // The size is tested first, so with fewer than two boxes Tab does not use up the guard.
  if (editBoxes.size() >= 2 && takeGuardedKey(in, HeldKeys::kTab)) moveFocus();
  return in.menuMode && callback ? callback(in) : 0;
}

// The choice is an index among the buttons that act at this moment; labels and hidden buttons are
// not counted.
void Screen::updateKeyChoice(const ScreenInput& in) {
  std::vector<TextButton*> buttons;
  for (auto& button : textButtons)
    if (button->acts()) buttons.push_back(button.get());
  if (buttons.empty()) return;
  const int count = static_cast<int>(buttons.size());
  const int step = takeGuardedKey(in, HeldKeys::kDown) ? 1 : takeGuardedKey(in, HeldKeys::kUp) ? -1 : 0;
  // With no choice yet, Down takes the first button and Up the last. After that it wraps: with 4
  // buttons, Down from 3 gives (3 + 1 + 4) % 4 = 0.
  if (step != 0) m_keyChoice = m_keyChoice < 0 ? (step > 0 ? 0 : count - 1) : (m_keyChoice + step + count) % count;
  // The list is rebuilt each frame and may have become shorter than the remembered choice.
  if (m_keyChoice < 0 || m_keyChoice >= count) return;
  TextButton& chosen = *buttons[static_cast<size_t>(m_keyChoice)];
  chosen.highlight();
  // Taking Enter here keeps the page's own Enter (its callback) from acting too.
  if (takeGuardedKey(in, HeldKeys::kEnter)) chosen.press();
}

// Moves the focus to the next box, from the last to the first; with none focused the first gets
// it. Needs at least one box, which the caller's size test ensures.
void Screen::moveFocus() {
  size_t next = 0;
  for (size_t i = 0; i < editBoxes.size(); ++i)
    if (editBoxes[i]->focused) {
      editBoxes[i]->focused = false;
      next = (i + 1) % editBoxes.size();
      break;
    }
  editBoxes[next]->focused = true;
}

void Screen::draw(nibbla_platform::Device& device, float scale) {
  active = true;
  assert(parent != this && "a screen cannot be its own parent");
  // Tested again besides the assert, which release builds may drop; a page that is its own parent
  // would recurse without end.
  if (parent && parent != this) parent->draw(device, scale);
  for (auto& picture : pictures) picture->draw(device, scale);
  for (auto& group : radioGroups)
    for (auto& radio : group) radio->draw(device, scale);
  for (auto& button : textButtons) button->draw(device, scale);
  for (auto& box : editBoxes) box->draw(device, scale);
  for (auto& slider : sliders) slider->draw(device, scale);
}

void Screen::clear() {
  pictures.clear();
  textButtons.clear();
  editBoxes.clear();
  for (auto& group : radioGroups) group.clear();
  sliders.clear();
  callback = nullptr;
  parent = nullptr;
  skipNextUpdate = true;
  m_keyChoice = -1;
}

// Each element has its own heap allocation, so the returned reference stays valid while the list
// grows, until clear().
Widget& Screen::addPicture() { return *pictures.emplace_back(std::make_unique<Widget>()); }
TextButton& Screen::addTextButton() { return *textButtons.emplace_back(std::make_unique<TextButton>()); }
EditBox& Screen::addEditBox() { return *editBoxes.emplace_back(std::make_unique<EditBox>()); }
Slider& Screen::addSlider() { return *sliders.emplace_back(std::make_unique<Slider>()); }
Widget& Screen::addRadioButton(int group) {
  assert(group >= 0 && group < kRadioGroups && "radio groups are A..E (0..4)");
  return *radioGroups[static_cast<size_t>(group)].emplace_back(std::make_unique<Widget>());
}

} // namespace nibbla
