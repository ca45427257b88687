// Feeds arbitrary text to the Config.vrl reader: it must fill the counts and
// costs or throw DataFileError, never crash or accept a negative figure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "vorla/rules/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto state = std::make_unique<vorla::GameState>();
  try {
    vorla::ParseConfig(*state, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/Config.vrl");
    if (state->MusicLoopCount < 0 || state->BackdropCount < 0) __builtin_trap();
    for (int w = 1; w <= vorla::kWeaponCount; ++w)
      if (state->WeaponTable[static_cast<size_t>(w)].Cost < 0) __builtin_trap();
  } catch (const vorla::DataFileError&) {
  }
  return 0;
}
