// Feeds arbitrary bytes to the widget description reader: it either parses
// them within the name and size limits or throws, for every widget kind.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "nibbla/ui/int_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int kind : {0, 1, 2, 6}) {
    try {
      const nibbla::IntDescription d = nibbla::parseIntFile(text, "fuzz.int", kind);
      for (const auto& name : d.images)
        if (name.empty() || name.size() > nibbla::kMaxIntWordLength) __builtin_trap();
      if (d.free.size() + d.mouse.size() + d.click.size() > d.images.size()) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
