#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "platform/common/image.h"

namespace nibbla_platform {

// Decodes a Windows bitmap held in memory (through SDL's reader). Throws
// std::runtime_error naming `name` and what is wrong.
platform::Image decodeBmp(std::span<const std::byte> bytes, const std::string& name);

} // namespace nibbla_platform
