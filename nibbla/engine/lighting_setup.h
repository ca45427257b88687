#pragma once
#include "platform/nibbla/device_types.h"

namespace nibbla {

// A material with diffuse and ambient (r, g, b, a) and nothing else.
nibbla_platform::Material initMaterial(float r, float g, float b, float a);

// A white light of `type` at (x, y, z) shining along the normalised
// (x, y, z), range 1000, everything else zero (no attenuation terms: the
// device then lights at full strength).
nibbla_platform::Light initLight(uint32_t type, float x, float y, float z);

} // namespace nibbla
