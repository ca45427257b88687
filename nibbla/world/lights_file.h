#pragma once
// The scene lights file "lights1.txt": white-space separated tokens.
//
//   Ambient 4282664004
//   Type 1  Diffuse 1 1 1 1  Specular 9999 9999 9999 1  Ambient 0 0 0 1
//   Position 0 500 0  Direction 9999 0 0  Range 3000  Falloff 1
//   Att0 1  Att1 9999  Att2 0  Theta 9999  Phi 9999
//
// Each number follows one free label word. A light starts from initLight
// (type and position); every value other than exactly 9999 replaces the
// initial one, the direction only as a whole (decided by its x). The alpha
// values and the falloff are read and not used.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nibbla/device_types.h"

namespace nibbla {

struct SceneLights {
  uint32_t ambient = 0; // ARGB
  std::vector<nibbla_platform::Light> lights;
};

// Throws LevelFileError naming `name` when the ambient colour is missing or
// not an unsigned 32-bit number, or when a light's number is not a number.
// A light cut off by the end of the text is dropped: half a light would
// light the scene with values nobody wrote.
SceneLights parseLights(std::string_view text, std::string_view name);

} // namespace nibbla
