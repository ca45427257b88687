/*
 * Creates sound buffers that share one SoundOutput, so they use the same clock and audible flag,
 * and applies the master volume as the OpenAL listener gain. The flag is taken from the audio
 * device once, at construction.
 */
#include "platform/common/sound_device.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/common/audio_device.h"
#include "platform/common/clock.h"
#include "platform/common/sound_local.h"

namespace platform {

SoundDevice::SoundDevice(const platform::Clock& clock, const platform::AudioDevice& audio)
    : m_output(std::make_shared<SoundOutput>(SoundOutput{&clock, audio.available()})) {
  SetPrimaryVolume(kVolumeMax);
}

SoundDevice::~SoundDevice() = default;

bool SoundDevice::audible() const { return m_output->audible; }

SoundBuffer SoundDevice::CreateSoundBufferFromFile(const std::filesystem::path& path) {
  return CreateSoundBuffer(loadWaveFile(path));
}

SoundBuffer SoundDevice::CreateSoundBuffer(WaveData wave) {
  // A zero length would leave a looping cursor with nothing to wrap around. This also catches a
  // channel count of 0.
  if (wave.frames() == 0) throw WaveError("wave holds no samples");
  return SoundBuffer(m_output, std::make_shared<const SharedWave>(wave, m_output->audible));
}

SoundBuffer SoundDevice::DuplicateSoundBuffer(const SoundBuffer& original) {
  if (!original.loaded()) return SoundBuffer();
  // The copy starts stopped at frame 0 whatever the original is doing; only the volume carries
  // over.
  SoundBuffer copy(m_output, original.m_wave);
  copy.SetVolume(original.GetVolume());
  return copy;
}

void SoundDevice::SetPrimaryVolume(int32_t hundredthsOfDecibel) {
  m_primaryVolume = std::clamp(hundredthsOfDecibel, kVolumeMin, kVolumeMax);
  if (m_output->audible) alListenerf(AL_GAIN, gainFromHundredthsOfDecibel(m_primaryVolume));
}

} // namespace platform
