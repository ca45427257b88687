#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/common/sound_buffer.h"

namespace platform {
class Random;
class SoundDevice;
} // namespace platform

namespace nibbla {

// How many plays of one effect can overlap.
inline constexpr size_t kVoicesPerSound = 5;

// One effect read once and shared by five voices, each with its own cursor
// and volume. Play state comes from the program clock (see SoundBuffer), so
// "is it busy" answers the same with or without a sound card.
class Sound {
public:
  // Reads `file`; throws platform::WaveError naming it when it is missing or
  // damaged.
  Sound(platform::SoundDevice& device, const std::filesystem::path& file);

  // Starts a voice from the beginning at `volume` (hundredths of a decibel):
  // the first voice that is not playing, or, when all are, one picked by
  // `random` and restarted. Returns the voice used.
  size_t play(bool loop, int32_t volume, platform::Random& random);
  // The first voice is playing. Only that voice counts, so a caller that
  // waits for "not busy" before playing again (footsteps) keeps to one voice.
  bool isBusy() const { return m_voices[0].playing(); }
  void stop();

  const platform::SoundBuffer& voice(size_t index) const { return m_voices.at(index); }

private:
  std::array<platform::SoundBuffer, kVoicesPerSound> m_voices;
};

} // namespace nibbla
