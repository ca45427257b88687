/*
 * Lets the rules reach a SoundMod through the SoundPort interface, so they need not handle sound
 * buffers themselves.
 */
#pragma once
// The rules' sound calls, played through the sound module's buffers.
#include "vorla/rules/game_context.h"
#include "vorla/rules/sound_mod.h"

namespace vorla {

class SoundModPort : public SoundPort {
public:
  SoundModPort(SoundMod& sounds, const platform::Clock& clock, platform::Random& random)
      : m_sounds(sounds), m_clock(clock), m_random(random) {}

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
  // Const, so that the const query IsPlaying can use it as well as the calls that change playback.
  vorla_platform::SoundBuffer* Buffer(SoundName name) const;

  // Held by reference and not owned: all three objects must outlive the port.
  SoundMod& m_sounds;
  const platform::Clock& m_clock;
  platform::Random& m_random;
};

} // namespace vorla
