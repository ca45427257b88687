#pragma once
// The widget pictures of the menus, all with alpha (TGA). The toolkit tints
// them: check boxes, radio buttons and the slider knob are drawn yellow, the
// slider track purple, and anything under the pointer red. So they are
// painted in light neutral tones that take those tints, with dark outlines
// that keep them readable on any background.
#include <vector>

#include "content/nibbla/pictures/hud_icons.h"

namespace menus {

// edit, check_free/full, radio_free/full (each with hover glow frames and a
// pressed frame), slider, pimpochka (the knob, with a hover frame) and arrow.
std::vector<pictures::NamedPicture> paintWidgetImages();

} // namespace menus
