#pragma once
// The two help pages. All help text lives in these pictures; the screen only
// adds "Next"/"Prev" and "Back" in the band below y 630 (virtual), which the
// pages keep free.
#include "content/common/canvas.h"

namespace menus {

// Page 1: the goal, the keys, lives, time and score, the bonuses and pickups.
content::Canvas paintHelpPage1();
// Page 2: the four monsters, the guns, the two kinds of trap and crates.
content::Canvas paintHelpPage2();

} // namespace menus
