#pragma once
// The mouse pointer of the menus: an image widget ("arrow.int", 60 x 60
// units, near the front) whose top-left corner is the virtual cursor.
#include "nibbla/ui/widget.h"

namespace nibbla {

class MenuPointer {
public:
  void load(const WidgetImages& images);
  void draw(nibbla_platform::Device& device, int cursorX, int cursorY, float screenScale);

private:
  Widget m_widget;
};

} // namespace nibbla
