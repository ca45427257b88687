#pragma once
// What the world's rules reach outside the game record: the device and its
// caches (a null device when nothing is drawn), the random generator, the
// player's keys and the sound effects.
#include <string>

#include "nibbla/engine/effect_recipes.h"
#include "nibbla/engine/mdl_file_table.h"
#include "nibbla/engine/texture_cache.h"
#include "nibbla/engine/x_mesh_file.h"
#include "platform/common/random.h"

namespace nibbla {

// Keys the game reads as held, from the player or the bot.
struct KeyState {
  bool left = false, right = false, up = false, down = false;
  bool fire = false;   // Space
  bool escape = false; // Esc
  bool enter = false;
  bool restart = false; // S
  bool anyArrow() const { return left || right || up || down; }
};

// The six user options the rules read.
struct GameOptions {
  int brightness = 255;
  int difficulty = 1; // 1 Novice, 2 Expert, 3 Master
  int soundVolume = 100;
  bool soundOn = true;
  int musicVolume = 100;
  bool musicOn = true;
  // Effect volume in hundredths of a decibel; footsteps and shots are quieter.
  int effectVolume() const { return soundVolume * 100 - 10000; }
  int quietEffectVolume() const { return soundVolume * 90 - 10000; }
  // The music's mixer value, 0 .. 32000 over the option's 50 .. 100.
  int musicMixerVolume() const { return musicVolume * 640 - 32000; }
};

// Wave sound effects, by file name. Play state may be polled.
class SoundPort {
public:
  virtual ~SoundPort() = default;
  virtual void play(const std::string& name, bool loop, int volume) = 0;
  virtual bool isBusy(const std::string& name) const = 0;
  virtual void stopAll() = 0;
};

// Plays nothing; every effect reads as finished.
class SilentSound final : public SoundPort {
public:
  void play(const std::string&, bool, int) override {}
  bool isBusy(const std::string&) const override { return false; }
  void stopAll() override {}
};

struct WorldContext {
  nibbla_platform::Device& device;
  TextureCaches& textures;
  MdlFileTable& models;
  XMeshTable& meshes;
  platform::Random& random;
  SoundPort& sound;
  KeyState keys;
  GameOptions options;

  EffectContext effects() { return {textures.effects, device, random}; }
  // a + (generator value mod (b - a)): a number in a .. b - 1.
  int randomIn(int a, int b) { return b > a ? a + static_cast<int>(random.below(static_cast<uint32_t>(b - a))) : a; }
  void playSound(const std::string& name) {
    if (options.soundOn) sound.play(name, false, options.effectVolume());
  }
};

} // namespace nibbla
