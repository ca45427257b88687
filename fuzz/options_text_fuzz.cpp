// Feeds arbitrary text to the options reader, as an intact envelope around a
// foreign text would; whatever it reads must be options the screen can set.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nibbla/world/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nibbla::GameOptions options =
      nibbla::parseOptionsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (options.brightness < 100 || options.brightness > 255 || options.difficulty < 1 || options.difficulty > 3 ||
      options.soundVolume < 50 || options.soundVolume > 100 || options.musicVolume < 50 || options.musicVolume > 100)
    __builtin_trap();
  return 0;
}
