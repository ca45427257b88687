/*
 * Keeps the effects in two parallel vectors, names and sounds, whose shared index is the slot.
 * init has to run before load, because load returns at once without a device. Lookups walk the
 * names in load order, and play, stopAll and isBusy pass quietly over an empty slot.
 */
#include "nibbla/audio/sound_system.h"

#include <cstdio>

#include "platform/common/random.h"
#include "platform/common/sound_device.h"
#include "platform/common/wave_file.h"

namespace nibbla {

// Option 100 at scale 100 reaches 0, full volume; at scale 90 it gives 9000 - 10000 = -1000.
int32_t effectVolume(int soundVolumeOption, int scale) { return soundVolumeOption * scale + platform::kVolumeMin; }

SoundSystem::SoundSystem(const platform::Clock& clock, const platform::AudioDevice& audio, platform::Random& random,
                         const std::filesystem::path& dataFolder)
    : m_clock(clock), m_audio(audio), m_random(random), m_folder(dataFolder / "sound") {}

SoundSystem::~SoundSystem() { releaseAll(); }

void SoundSystem::init() {
  releaseAll();
  m_device = std::make_unique<platform::SoundDevice>(m_clock, m_audio);
}

bool SoundSystem::audible() const { return m_device && m_device->audible(); }

void SoundSystem::load(const std::string& fileName) {
  if (!m_device || indexOf(fileName)) return;
  // The name and an empty slot go in before the read, so a WaveError leaves both vectors equally
  // long, and a second load of that name returns early instead of trying the file again.
  m_names.push_back(fileName);
  m_sounds.emplace_back();
  try {
    m_sounds.back() = std::make_unique<Sound>(*m_device, m_folder / fileName);
  } catch (const platform::WaveError& e) {
    std::fprintf(stderr, "nibbla: sound %s\n", e.what());
  }
}

std::optional<size_t> SoundSystem::indexOf(const std::string& fileName) const {
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == fileName) return i;
  return std::nullopt;
}

const Sound* SoundSystem::find(const std::string& fileName) const {
  const std::optional<size_t> slot = indexOf(fileName);
  return slot ? m_sounds[*slot].get() : nullptr;
}

bool SoundSystem::isBusy(const std::string& fileName) const {
  const Sound* sound = find(fileName);
  return sound && sound->isBusy();
}

void SoundSystem::play(const std::string& fileName, bool loop, int32_t volume) {
  const std::optional<size_t> slot = indexOf(fileName);
  if (slot && m_sounds[*slot]) m_sounds[*slot]->play(loop, volume, m_random);
}

void SoundSystem::stopAll() {
  for (const std::unique_ptr<Sound>& sound : m_sounds)
    if (sound) sound->stop();
}

void SoundSystem::releaseAll() {
  // The voices hold OpenAL sources and buffers: they go before the device.
  m_sounds.clear();
  m_names.clear();
  m_device.reset();
}

} // namespace nibbla
