#pragma once
#include "nibbla/engine/moving_frame.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Starts a 3D frame seen from `camera`: clears colour to black and depth to
// 1, begins the scene, sets a left-handed view from the camera's position
// along its forward with its up, and turns the depth test on.
void beginWorldFrame(nibbla_platform::Device& device, const MovingFrame& camera);
// Ends the scene; presenting is the shell's job.
void endWorldFrame(nibbla_platform::Device& device);

} // namespace nibbla
