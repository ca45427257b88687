// Feeds arbitrary bytes to the wave-file reader: it must either parse or
// throw WaveError, never crash or read outside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/vorla/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const vorla_platform::WaveData wave =
        vorla_platform::parseWave(std::span(reinterpret_cast<const std::byte*>(data), size), "fuzz.wav");
    if (wave.samples.size() * 2 > size) __builtin_trap();  // samples must come from the input
  } catch (const vorla_platform::WaveError&) {
  }
  return 0;
}
