#pragma once
// The world's sound port on the game's wave sounds.
#include "nibbla/audio/sound_system.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

class GameSound final : public SoundPort {
public:
  explicit GameSound(SoundSystem& system) : m_system(system) {}
  void play(const std::string& name, bool loop, int volume) override { m_system.play(name, loop, volume); }
  bool isBusy(const std::string& name) const override { return m_system.isBusy(name); }
  void stopAll() override { m_system.stopAll(); }

private:
  SoundSystem& m_system;
};

// The effects the game plays, loaded whenever its resources are rebuilt.
inline constexpr const char* kGameSounds[] = {"explode_bomb.wav", "walk.wav",   "death2.wav",     "death1.wav",
                                              "rocket1.wav",      "click.wav",  "take_bonus.wav", "eat.wav"};

} // namespace nibbla
