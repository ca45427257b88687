/*
 * Loads the wave files into sound buffers and plays effects, missile shots and looping music from
 * them. LoadSounds has to run before the playing functions: it creates the device, fills the
 * buffers and reports a bad wave file as SoundLoadError. Effect names reach their buffers through
 * a single table kept in load order. PlayMusic later replaces the music buffer on each call, so
 * state that belongs to the buffer, such as muting, must be carried over.
 */
#include "vorla/rules/sound_mod.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "platform/common/random.h"

namespace vorla {

std::string effectFile(const std::string& name) { return "Sounds/" + name + ".wav"; }

std::string musicLoopFile(int n) { return "loops/loop" + std::to_string(n) + ".wav"; }

// Loop 1 is listed even for a count of 0, because LoadSounds reads that file whatever the count
// says.
std::vector<std::string> soundDataFiles(int musicLoopCount) {
  std::vector<std::string> files;
  for (const char* name : kSoundLoadOrder) files.push_back(effectFile(name));
  for (int n = 1; n <= std::max(1, musicLoopCount); ++n) files.push_back(musicLoopFile(n));
  return files;
}

platform::SoundBuffer* SoundMod::effect(const std::string& name) {
  // The order must match kSoundLoadOrder entry by entry. The assertion below compares only the
  // counts, so two swapped buffers would compile and play each other's sound.
  platform::SoundBuffer* const buffers[] = {
      &Snd_Flip,      &Snd_Boom,      &Snd_PlayerChange, &Snd_GameOver, &Snd_GameOver1, &Snd_Ball,
      &Snd_Winner,    &Snd_Crash,     &Snd_Light,        &Snd_Bomb,     &Snd_Water,     &Snd_FireStart,
      &Snd_FireLoop,  &Snd_Bomber,    &Snd_Turn,         &Snd_SlotMid,  &Snd_SlotEnd,   &Snd_Begin,
      &Snd_ItemPress, &Snd_MenuPress, &Snd_TinyBeep,     &Snd_Swish,    &MissilePool[1], &Snd_Disperse,
      &Snd_StarBurst};
  static_assert(std::size(buffers) == kSoundLoadOrder.size());
  for (size_t i = 0; i < kSoundLoadOrder.size(); ++i)
    if (name == kSoundLoadOrder[i]) return buffers[i];
  return nullptr;
}

namespace {

platform::SoundBuffer loadFile(SoundMod& sounds, const std::string& relative) {
  try {
    return sounds.Device->CreateSoundBufferFromFile(sounds.DataFolder / relative);
  } catch (const platform::WaveError& e) {
    throw SoundLoadError(e.what());
  }
}

} // namespace

void LoadSound(SoundMod& sounds, platform::SoundBuffer& buffer, const std::string& name) {
  buffer = loadFile(sounds, effectFile(name));
}

void LoadSounds(SoundMod& sounds, const std::filesystem::path& dataFolder, const platform::Clock& clock,
                const platform::AudioDevice& audio) {
  // loadFile reads both Device and DataFolder, so they are set before the first file is loaded.
  sounds.Device = std::make_unique<platform::SoundDevice>(clock, audio);
  sounds.DataFolder = dataFolder;
  sounds.Device->SetPrimaryVolume(sounds.MasterVolume);

  sounds.MusicBuffer = loadFile(sounds, musicLoopFile(1));
  for (const char* name : kSoundLoadOrder) LoadSound(sounds, *sounds.effect(name), name);
  // Copy 1 was filled by the effect loop just above, so the duplicates have to be made after it.
  for (int i = 2; i <= kMissilePoolSize; ++i)
    sounds.MissilePool[i] = sounds.Device->DuplicateSoundBuffer(sounds.MissilePool[1]);

  // PlayMusic may pick any loop later, when stopping the game is no option,
  // so every loop is read once now.
  for (int n = 2; n <= sounds.MusicLoopCount; ++n) {
    try {
      platform::loadWaveFile(dataFolder / musicLoopFile(n));
    } catch (const platform::WaveError& e) {
      throw SoundLoadError(std::string(e.what()) + " (Config.vrl counts " + std::to_string(sounds.MusicLoopCount) +
                           " music loops)");
    }
  }
}

void PlayFromStart(platform::SoundBuffer& buffer) {
  buffer.Stop();
  buffer.SetCurrentPosition(0);
  buffer.Play(platform::PlayMode::Once);
}

void PlayFreeMissile(SoundMod& sounds) {
  for (int i = 1; i <= kMissilePoolSize; ++i) {
    // With every copy busy the new shot stays silent; a playing copy is not cut off.
    if (!sounds.MissilePool[i].playing()) {
      sounds.MissilePool[i].Play(platform::PlayMode::Once);
      return;
    }
  }
}

int PickMusicLoop(int32_t loopCount, bool forceFirstLoop, uint32_t tickCount, platform::Random& random) {
  if (forceFirstLoop) return 1;
  random.reseedFromClock(tickCount);
  // The product is truncated before 1 is added: a draw of 0.6 with 4 loops gives 2.4, then 2, so
  // loop 3.
  const int n = static_cast<int>(random.uniform() * loopCount) + 1;
  return std::max(n, 1); // a loop count of 0 still asks for loop1
}

void PlayMusic(SoundMod& sounds, bool forceFirstLoop, uint32_t tickCount, platform::Random& random) {
  assert(sounds.Device && "PlayMusic needs LoadSounds first");
  const int n = PickMusicLoop(sounds.MusicLoopCount, forceFirstLoop, tickCount, random);
  sounds.MusicBuffer.Stop();
  try {
    sounds.MusicBuffer = sounds.Device->CreateSoundBufferFromFile(sounds.DataFolder / musicLoopFile(n));
  } catch (const platform::WaveError& e) {
    // Start-up checked the loops; one broken since plays nothing rather than
    // stopping a game in progress.
    sounds.MusicBuffer = platform::SoundBuffer();
    std::fprintf(stderr, "vorla: warning: %s; music is off\n", e.what());
  }
  // The mute lives in the volume of the buffer just replaced. Clearing the flag first makes
  // ToggleMusic take its muting branch, which turns the new buffer down and sets the flag again.
  if (sounds.MusicMuted) {
    sounds.MusicMuted = false;
    ToggleMusic(sounds);
  }
  sounds.MusicBuffer.Play(platform::PlayMode::Looping);
}

void ToggleMusic(SoundMod& sounds) {
  if (sounds.MusicMuted) {
    sounds.MusicBuffer.SetVolume(platform::kVolumeMax);
    sounds.MusicMuted = false;
  } else {
    // Muting only lowers the volume; the loop keeps running underneath.
    sounds.MusicBuffer.SetVolume(platform::kVolumeMin);
    sounds.MusicMuted = true;
  }
}

void ChangeVolume(SoundMod& sounds, int32_t step) {
  // The sum is taken in 64 bits so that a large step cannot overflow before it is clamped. Without
  // a device the value is only stored, and LoadSounds applies it.
  const int64_t volume = int64_t{sounds.MasterVolume} + step;
  sounds.MasterVolume =
      static_cast<int32_t>(std::clamp<int64_t>(volume, platform::kVolumeMin, platform::kVolumeMax));
  if (sounds.Device) sounds.Device->SetPrimaryVolume(sounds.MasterVolume);
}

void StopSounds(SoundMod& sounds) { sounds.MusicBuffer.Stop(); }

} // namespace vorla
