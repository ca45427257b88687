#pragma once
// The menu backgrounds: the main screen, the dialog panel and the
// level-end screen. Each is shaped around the text buttons the menus draw
// over it, in virtual units of a 1000 x 750 screen.
#include "content/common/canvas.h"

namespace menus {

// 1024 x 768: the title at the top, the cast around the edges, and a calm
// dark column (x 330..670, y 140..620) for the yellow buttons.
content::Canvas paintMainBackground();
// 1024 x 512, shown 600 x 350: an opaque framed panel for the confirmation
// and name-entry dialogs.
content::Canvas paintDialogPanel();
// 1024 x 768: "LEVEL COMPLETE" with one row per monster kind for the
// counters, factors and points, and the "TOTAL" label.
content::Canvas paintLevelComplete();

} // namespace menus
