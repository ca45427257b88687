// Feeds arbitrary bytes to the PNG reader alone: it must decode them or throw
// std::runtime_error, never read outside the bytes, crash, or take more
// memory than the picture budget allows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/common/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const platform::Image image =
        platform::decodePng(std::span(reinterpret_cast<const std::byte*>(data), size), "fuzz.png");
    if (int64_t(image.width) * image.height > platform::kMaxImagePixels ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
      __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
