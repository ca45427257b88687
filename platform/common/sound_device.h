#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/common/sound_buffer.h"
#include "platform/common/wave_file.h"

namespace platform {
class AudioDevice;
class Clock;
} // namespace platform

namespace platform {

// The sound object: creates buffers from wave files, duplicates them, and
// holds the primary buffer's volume (the master volume). Buffers read the
// time from `clock`, which must outlive them. When `audio` has no device the
// sound object is silent: every buffer keeps its play state from the clock
// and nothing is heard.
class SoundDevice {
public:
  SoundDevice(const platform::Clock& clock, const platform::AudioDevice& audio);
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  bool audible() const;

  // Loads a whole wave file into a new static buffer. Throws WaveError naming
  // the file when it is missing or damaged.
  SoundBuffer CreateSoundBufferFromFile(const std::filesystem::path& path);
  SoundBuffer CreateSoundBuffer(WaveData wave);
  // A new buffer sharing `original`'s samples, with its own cursor and volume.
  SoundBuffer DuplicateSoundBuffer(const SoundBuffer& original);

  // The primary buffer's volume, applied to everything heard; clamped to
  // kVolumeMin..kVolumeMax.
  void SetPrimaryVolume(int32_t hundredthsOfDecibel);
  int32_t GetPrimaryVolume() const { return m_primaryVolume; }

private:
  std::shared_ptr<SoundOutput> m_output;
  int32_t m_primaryVolume = kVolumeMax;
};

} // namespace platform
