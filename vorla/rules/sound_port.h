#pragma once
// What the rules need from the sound module: named effect buffers they play,
// stop, rewind and poll, the missile pool and the music controls. The sound
// module implements it; tests and silent runs use SilentSound.
#include <cstdint>

namespace vorla {

// Effect buffers, named after their files.
enum SoundName : int {
  Snd_Flip, Snd_Boom, Snd_MenuPress, Snd_PlayerChange, Snd_Crash, Snd_Begin, Snd_Ball, Snd_TinyBeep,
  Snd_FireStart, Snd_FireLoop, Snd_Light, Snd_Bomb, Snd_Water, Snd_Bomber, Snd_ItemPress, Snd_Turn,
  Snd_SlotMid, Snd_SlotEnd, Snd_StarBurst, Snd_Disperse, Snd_GameOver, Snd_GameOver1, Snd_Winner, Snd_Swish,
  SoundNameCount
};

class SoundPort {
public:
  virtual ~SoundPort() = default;
  // Plays from the current position (once, or looping).
  virtual void Play(SoundName name, bool looping = false) = 0;
  virtual void Stop(SoundName name) = 0;
  virtual void Rewind(SoundName name) = 0;
  virtual bool IsPlaying(SoundName name) const = 0;
  // Missile pool copies 1..10.
  virtual void PlayMissile(int copy) = 0;
  virtual bool MissilePlaying(int copy) const = 0;
  // Starts a random music loop.
  virtual void PlayMusic() = 0;
  virtual void ToggleMusic() = 0;
  virtual void ChangeVolume(int32_t step) = 0;

  // Restart from the beginning.
  void PlayFromStart(SoundName name) {
    Stop(name);
    Rewind(name);
    Play(name);
  }
  // Plays the first idle copy of the missile pool; all ten busy: nothing.
  void PlayFreeMissile() {
    for (int copy = 1; copy <= 10; ++copy)
      if (!MissilePlaying(copy)) {
        PlayMissile(copy);
        return;
      }
  }
};

// No sound: nothing ever plays, so every "still playing" wait ends at once.
class SilentSound : public SoundPort {
public:
  void Play(SoundName, bool) override {}
  void Stop(SoundName) override {}
  void Rewind(SoundName) override {}
  bool IsPlaying(SoundName) const override { return false; }
  void PlayMissile(int) override {}
  bool MissilePlaying(int) const override { return false; }
  void PlayMusic() override {}
  void ToggleMusic() override {}
  void ChangeVolume(int32_t) override {}
};

} // namespace vorla
