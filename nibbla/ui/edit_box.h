#pragma once
// A one-line text field: a widget (kind 2) that types the held keys while
// it has the focus, one character per key every 0.15 s, until the text is
// as wide as the box less its margins. Backspace always works.
#include <string>

#include "nibbla/engine/bitmap_font.h"
#include "nibbla/ui/held_keys.h"
#include "nibbla/ui/widget.h"

namespace nibbla {

class EditBox : public Widget {
public:
  static constexpr float kRepeatSeconds = 0.15f;
  static constexpr float kCharSize = 20;
  static constexpr float kSideMargin = 30;
  static constexpr size_t kMaxText = 99;

  void setFont(const BitmapFont* font) { m_font = font; }
  void update(float pointerX, float pointerY, float seconds, bool click, const HeldKeys& keys);
  void draw(nibbla_platform::Device& device, float screenScale) const;

  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  bool focused = false;
  bool justClicked = false;
  float repeatTimer = 0;
  float blinkTimer = 1.0f, blinkPeriod = 1.0f;

private:
  std::string m_text;
  const BitmapFont* m_font = nullptr;
};

} // namespace nibbla
