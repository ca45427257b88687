/*
 * Keeps one arrow widget that is moved to the given cursor just before drawing; load has to run
 * before the first draw.
 */
#include "nibbla/ui/menu_pointer.h"

namespace nibbla {

using namespace nibbla_platform;

void MenuPointer::load(const WidgetImages& images) {
  m_widget.load(images, "arrow.int", kAlphaBlend, kPicture, Filter::Point, Filter::Linear, Filter::Point);
  m_widget.setGeometry(0, 0, 60, 60, 0.1f, 0xFFFFFFFF);
}

void MenuPointer::draw(Device& device, int cursorX, int cursorY, float scale) {
  m_widget.x = cursorX;
  m_widget.y = cursorY;
  m_widget.draw(device, scale);
}

} // namespace nibbla
