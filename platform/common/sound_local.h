#pragma once
// Internals shared by the sound device and its buffers; not for game code.
#include <cstdint>

#include "platform/common/wave_file.h"

namespace platform {
class Clock;
}

namespace platform {

// What every buffer of one sound object shares: the clock that drives play
// state, and whether OpenAL output exists at all.
struct SoundOutput {
  const platform::Clock* clock = nullptr;
  bool audible = false;
};

// The samples of one loaded file, shared by a buffer and its duplicates. The
// samples live in the OpenAL buffer; only their shape is kept here.
struct SharedWave {
  SharedWave(const WaveData& wave, bool audible);
  ~SharedWave();
  SharedWave(const SharedWave&) = delete;
  SharedWave& operator=(const SharedWave&) = delete;

  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t frames = 0;
  uint32_t alBuffer = 0;  // 0 when silent or when OpenAL refused the data
};

} // namespace platform
