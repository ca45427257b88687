#pragma once
// The rules' sound calls, played through the sound module's buffers.
#include "vorla/rules/game_context.h"
#include "vorla/io/sound_mod.h"

namespace vorla {

class SoundModPort : public SoundPort {
public:
  SoundModPort(SoundMod& sounds, const platform::Clock& clock, platform::Random& random)
      : m_sounds(sounds), m_clock(clock), m_random(random) {}

  // A simulation (--no-draw) skips the music: no rule listens to it, and
  // loading a loop every fifth round would cost more than the game.
  void SetMusicEnabled(bool enabled) { m_musicEnabled = enabled; }

  void Play(SoundName name, bool looping) override;
  void Stop(SoundName name) override;
  void Rewind(SoundName name) override;
  bool IsPlaying(SoundName name) const override;
  void PlayMissile(int copy) override;
  bool MissilePlaying(int copy) const override;
  void PlayMusic() override;
  void ToggleMusic() override;
  void ChangeVolume(int32_t step) override;

private:
  platform::SoundBuffer* Buffer(SoundName name) const;

  SoundMod& m_sounds;
  const platform::Clock& m_clock;
  platform::Random& m_random;
  bool m_musicEnabled = true;
};

} // namespace vorla
