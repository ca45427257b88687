// Feeds arbitrary bytes to the picture loader, which picks the PNG, BMP,
// JPEG or Targa reader by the file's first bytes: each must decode them or
// throw std::runtime_error, never read outside the bytes or crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/nibbla/texture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const platform::Image image =
        nibbla_platform::decodeImageFile(std::span(reinterpret_cast<const std::byte*>(data), size), "fuzz.img");
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
