#pragma once
// The loading screen shown while a level's resources are rebuilt: the
// background picture with a progress bar growing to the right, drawn and
// presented at once, outside the frame loop.
#include <string>

#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Draws the picture and the bar for `fraction` (0..1) and presents the
// device's picture; the caller shows it (swaps the window).
void showLoadingProgress(nibbla_platform::Device& device, TextureCache& pictures, float screenScale,
                         const std::string& background, float fraction);

} // namespace nibbla
