#pragma once
// A line of text that acts as a button: it lights up under the pointer and
// runs its callback when clicked. Labels are text buttons without a callback.
#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "nibbla/engine/bitmap_font.h"
#include "platform/nibbla/device.h"

namespace nibbla {

class TextButton {
public:
  static constexpr glm::vec4 kHighlightColour{255, 30, 30, 255};
  static constexpr size_t kMaxText = 99;

  // Position and character size in virtual units, colour 0..255, alignment
  // as the font's (1 left, 2 right, 3 centred at x). The text's width is
  // measured once here.
  void setup(const std::string& text, float x, float y, float depth, float charWidth, float charHeight, float r,
             float g, float b, float a, int alignment, const BitmapFont* font);
  // Changes the text (measured again with the same font).
  void setText(const std::string& text);
  void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }
  // Played before the callback of a click (the click sound, when sounds are on).
  void setClickSound(std::function<void()> sound) { m_clickSound = std::move(sound); }
  // Highlight under the pointer, callback on a click inside (`click`: the
  // button went up this frame). Buttons without a callback never react.
  void update(float pointerX, float pointerY, float seconds, bool click);
  // What a click does: the click sound, then the callback.
  void press();
  // Lit as under the pointer (the keyboard's choice).
  void highlight() { colour = kHighlightColour; }
  // Visible with a callback: a button a player can press.
  bool acts() const { return visible && static_cast<bool>(m_callback); }
  void draw(nibbla_platform::Device& device, float screenScale) const;
  bool contains(float pointerX, float pointerY) const;

  const std::string& text() const { return m_text; }
  float textWidth() const { return m_textWidth; }
  int alignment() const { return m_alignment; }
  float charHeight() const { return m_charHeight; }
  float x = 0, y = 0, depth = 0;
  glm::vec4 baseColour{255, 255, 255, 255}, colour{255, 255, 255, 255};
  bool visible = true;

private:
  std::string m_text;
  float m_charWidth = 0, m_charHeight = 0, m_textWidth = 0;
  int m_alignment = BitmapFont::Left;
  const BitmapFont* m_font = nullptr;
  std::function<void()> m_callback, m_clickSound;
};

} // namespace nibbla
