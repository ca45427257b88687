#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nibbla/audio/sound.h"

namespace platform {
class AudioDevice;
class Clock;
class Random;
class SoundDevice;
} // namespace platform

namespace nibbla {

// An effect's volume from the sound volume option (50..100): option x `scale`
// - 10000, with `scale` 100 for most effects and 90 for the quieter ones
// (footsteps, fire balls). Option 50 gives -5000.
int32_t effectVolume(int soundVolumeOption, int scale = 100);

// The game's sound effects, loaded once each from the data folder's "sound"
// folder and played by file name.
//
// Nothing happens before init or after releaseAll. After init every effect
// plays through the audio device when it is open and silently otherwise;
// either way play state runs from the clock, so isBusy answers the same in a
// replay and on a machine without sound. A file that cannot be read leaves
// an empty slot under its name (one line on stderr says why): playing it
// does nothing and it is never busy. A name never loaded does nothing too.
class SoundSystem {
public:
  // `clock`, `audio` and `random` must outlive the sound system; `audio` is
  // opened (or not) by the program before init.
  SoundSystem(const platform::Clock& clock, const platform::AudioDevice& audio, platform::Random& random,
              const std::filesystem::path& dataFolder);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Releases what was loaded and makes the sound object anew.
  void init();
  bool enabled() const { return m_device != nullptr; }
  // Sound is heard (an audio device is open); false when silent.
  bool audible() const;

  // Loads sound/<fileName> into a new slot, unless that name has one.
  void load(const std::string& fileName);
  // Slot of the first sound loaded under `fileName`; nothing when absent.
  std::optional<size_t> indexOf(const std::string& fileName) const;
  // The first voice of that sound is playing.
  bool isBusy(const std::string& fileName) const;
  // Plays the effect once, or looping, at `volume` hundredths of a decibel:
  // 0 (platform::kVolumeMax) is full, -10000 (platform::kVolumeMin) silent.
  void play(const std::string& fileName, bool loop, int32_t volume);
  // Stops every voice of every effect.
  void stopAll();
  // Frees every effect and the sound object; init starts again.
  void releaseAll();

  // The loaded sound under `fileName`; null for an empty slot or an unknown name.
  const Sound* find(const std::string& fileName) const;
  const std::filesystem::path& folder() const { return m_folder; }

private:
  const platform::Clock& m_clock;
  const platform::AudioDevice& m_audio;
  platform::Random& m_random;
  std::filesystem::path m_folder;
  std::unique_ptr<platform::SoundDevice> m_device;
  // Slots in load order; an empty slot is a file that could not be read.
  std::vector<std::string> m_names;
  std::vector<std::unique_ptr<Sound>> m_sounds;
};

} // namespace nibbla
