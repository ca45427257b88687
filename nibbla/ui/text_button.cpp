/*
 * Draws a line of text and treats the box around it as a button. Mouse clicks, through update(),
 * and the keyboard both end in press(), so sound and callback behave alike. The box comes from the
 * width measured when the text is set.
 */
#include "nibbla/ui/text_button.h"

#include "nibbla/engine/blended_quad_states.h"

namespace nibbla {

using namespace nibbla_platform;

void TextButton::setup(const std::string& text, float left, float top, float z, float charWidth, float charHeight,
                       float r, float g, float b, float a, int alignment, const BitmapFont* font) {
  m_text = text.substr(0, kMaxText);
  x = left;
  y = top;
  depth = z;
  m_charWidth = charWidth;
  m_charHeight = charHeight;
  baseColour = colour = {r, g, b, a};
  m_alignment = alignment;
  m_font = font;
  // Without a font the width is 0, so contains() is never true and draw() returns early.
  m_textWidth = font ? font->textWidth(m_text, charWidth) : 0;
  visible = true;
}

void TextButton::setText(const std::string& text) {
  m_text = text.substr(0, kMaxText);
  m_textWidth = m_font ? m_font->textWidth(m_text, m_charWidth) : 0;
}

bool TextButton::contains(float px, float py) const {
  // x is the anchor, not always the left edge: right-aligned at 800 with a width of 60, the box
  // spans 740 to 800.
  const float left = m_alignment == BitmapFont::Right    ? x - m_textWidth
                     : m_alignment == BitmapFont::Centre ? x - m_textWidth / 2
                                                         : x;
  return left < px && px < left + m_textWidth && y < py && py < y + m_charHeight;
}

void TextButton::update(float px, float py, float, bool click) {
  if (!visible) return;
  // The highlight lasts only until the next update and has to be set anew each frame.
  colour = baseColour;
  if (!m_callback || !contains(px, py)) return;
  if (click) {
    press();
    return;
  }
  highlight();
}

void TextButton::press() {
  if (!m_callback) return;
  if (m_clickSound) m_clickSound();
  m_callback();
}

void TextButton::draw(Device& device, float scale) const {
  if (!visible || !m_font) return;
  setBlendedQuadStates(device, Blend::SrcAlpha, Blend::InvSrcAlpha, false);
  m_font->drawText(m_text, x * scale, y * scale, depth, m_charWidth * scale, m_charHeight * scale, colour.r, colour.g,
                   colour.b, colour.a, m_alignment, Blend::SrcAlpha, Blend::InvSrcAlpha, device);
  // Blending goes off and depth writing and testing come back on, so later drawing does not
  // inherit the text's states.
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace nibbla
