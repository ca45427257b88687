#pragma once
#include <cstdint>

#include "platform/nibbla/device.h"

namespace nibbla {

// The device states every blended, unlit screen or billboard quad shares
// (text, effect sprites): no lighting or fog, blending with the given
// factors, linear filtering without mip blending. `depth` turns the depth
// test and depth writes on or off together.
void setBlendedQuadStates(nibbla_platform::Device& device, uint32_t sourceBlend, uint32_t destinationBlend,
                          bool depth);

} // namespace nibbla
