/*
 * Runs a text field on top of the widget code: update turns a click into focus and held keys into
 * edits of m_text, and draw lays the text over the widget's picture. One countdown spaces the
 * edits and another blinks the cursor. Both advance only in update, so it has to be called with
 * each frame's time.
 */
#include "nibbla/ui/edit_box.h"

#include "nibbla/engine/blended_quad_states.h"
#include "nibbla/ui/key_table.h"

namespace nibbla {

using namespace nibbla_platform;

void EditBox::update(float px, float py, float seconds, bool click, const HeldKeys& keys) {
  if (!visible) return;
  blinkTimer -= seconds;
  if (blinkTimer <= 0) blinkTimer = blinkPeriod;
  justClicked = false;
  if (click && contains(px, py)) {
    restartAnimation(kClicked);
    runCallback();
    focused = true;
    justClicked = true;
  }
  if (repeatTimer > 0) repeatTimer -= seconds;
  // Blinking and clicks above go on during the repeat delay; only editing waits for it.
  if (!focused || repeatTimer > 0) return;
  const float room = static_cast<float>(width) - 2 * kSideMargin;
  // A box 300 wide leaves 240 units for text. Without a font the width counts as 0, and kMaxText
  // is the only limit.
  const float used = m_font ? m_font->textWidth(m_text, kCharSize) : 0;
  if (used < room) {
    const std::string typed = typedCharacters(keys);
    // The field holds what one line shows, whatever the glyph widths.
    if (!typed.empty()) {
      m_text = (m_text + typed).substr(0, kMaxText);
      repeatTimer = kRepeatSeconds;
    }
  }
  if (keys.down(HeldKeys::kBackspace)) {
    if (!m_text.empty()) m_text.pop_back();
    repeatTimer = kRepeatSeconds;
  }
}

void EditBox::draw(Device& device, float scale) const {
  Widget::draw(device, scale);
  if (!visible || !m_font) return;
  // With a period of 1 s the cursor shows while the timer runs from 1 down to 0.5.
  const bool cursorShown = focused && blinkTimer > blinkPeriod / 2;
  // Without its cursor the centred text would jump right by half a "_".
  const float shift = focused && !cursorShown ? 6.2f : 0;
  setBlendedQuadStates(device, Blend::SrcAlpha, Blend::InvSrcAlpha, false);
  m_font->drawText(cursorShown ? m_text + "_" : m_text, (static_cast<float>(x + width / 2) - shift) * scale,
                   static_cast<float>(y + 14) * scale, 0, kCharSize * scale, kCharSize * scale, 255, 255, 0, 255,
                   BitmapFont::Centre, Blend::SrcAlpha, Blend::InvSrcAlpha, device);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace nibbla
