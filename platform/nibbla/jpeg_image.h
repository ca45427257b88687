#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "platform/common/image.h"

namespace nibbla_platform {

// Decodes a JPEG held in memory. Throws std::runtime_error naming `name` and
// what is wrong when the bytes are not a readable JPEG.
platform::Image decodeJpeg(std::span<const std::byte> bytes, const std::string& name);

} // namespace nibbla_platform
