// Feeds arbitrary bytes to the wave-file reader: it must either parse or
// throw WaveError, never crash or read outside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/common/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const platform::WaveData wave =
        platform::parseWave(std::span(reinterpret_cast<const std::byte*>(data), size), "fuzz.wav");
    // Every sample comes from at least one input byte (8-bit data has one each).
    if (wave.samples.size() > size) __builtin_trap();
  } catch (const platform::WaveError&) {
  }
  return 0;
}
