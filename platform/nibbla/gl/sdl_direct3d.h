#pragma once
#include <memory>

#include "platform/nibbla/direct3d.h"

namespace nibbla_platform {

// Adapters are SDL's displays. The hardware device is the GL renderer; the
// reference device stands for Mesa's software renderer (the same GL context
// in this process). Besides the display's own modes every display offers
// 800 x 600 and 1024 x 768 in its desktop format, since the picture is
// scaled onto the desktop rather than switching display modes.
std::unique_ptr<Direct3D> createSdlDirect3D();

} // namespace nibbla_platform
