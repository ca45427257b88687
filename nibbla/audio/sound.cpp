/*
 * Reads one effect's wave data into the first voice and makes the other voices duplicates of it,
 * so overlapping plays cost a single file read.
 */
#include "nibbla/audio/sound.h"

#include "platform/common/random.h"
#include "platform/common/sound_device.h"

namespace nibbla {

Sound::Sound(platform::SoundDevice& device, const std::filesystem::path& file) {
  m_voices[0] = device.CreateSoundBufferFromFile(file);
  for (size_t i = 1; i < kVoicesPerSound; ++i) m_voices[i] = device.DuplicateSoundBuffer(m_voices[0]);
}

size_t Sound::play(bool loop, int32_t volume, platform::Random& random) {
  size_t chosen = 0;
  while (chosen < kVoicesPerSound && m_voices[chosen].playing()) ++chosen;
  // With every voice busy, a random one is cut off and restarted, so a new play is not dropped.
  if (chosen == kVoicesPerSound) chosen = random.below(kVoicesPerSound);
  platform::SoundBuffer& voice = m_voices[chosen];
  voice.Stop();
  voice.SetVolume(volume);
  voice.SetCurrentPosition(0);
  voice.Play(loop ? platform::PlayMode::Looping : platform::PlayMode::Once);
  return chosen;
}

void Sound::stop() {
  for (platform::SoundBuffer& voice : m_voices) voice.Stop();
}

} // namespace nibbla
