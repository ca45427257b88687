#pragma once
// Pictures of the maze's hazards for the help page: the gun on its post,
// the electric trap, the moving trap and a crate that shots break.
#include "platform/common/image.h"

namespace menus {

enum class Hazard { Gun, ElectricTrap, MovingTrap, Crate };

// A square picture `side` pixels wide with alpha.
platform::Image paintHazard(Hazard hazard, int side);

} // namespace menus
