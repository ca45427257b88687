#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "platform/common/image.h"

namespace nibbla_platform {

// Decodes a Targa picture: true colour (24/32-bit, 16-bit 5-5-5), grey, and
// colour-mapped, uncompressed or run-length encoded, either row order. Every
// size, run and palette index is checked against the bytes given; damage
// throws std::runtime_error naming `name` and what is wrong.
platform::Image decodeTga(std::span<const std::byte> bytes, const std::string& name);

} // namespace nibbla_platform
