#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "platform/common/image.h"

namespace nibbla_platform {

// Decodes a PNG held in memory (any colour type, converted to 8-bit RGBA).
// Throws std::runtime_error naming `name` and what is wrong.
platform::Image decodePng(std::span<const std::byte> bytes, const std::string& name);

} // namespace nibbla_platform
