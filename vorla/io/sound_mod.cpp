/*
 * Loads the effects, the missile copies and the first music loop into one SoundMod, then switches
 * loops and applies volumes on it. LoadSounds must run before PlayMusic, which asserts the device
 * and music made there; the mute and volume calls also work earlier and just keep the setting. A
 * bad file ends loading with SoundLoadError, but once the game runs it costs only a warning and
 * the music.
 */
#include "vorla/io/sound_mod.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <filesystem>

#include "platform/common/random.h"

namespace vorla {

std::string effectFile(const std::string& name) { return "Sounds/" + name + ".wav"; }

std::string musicLoopFile(int n) { return "loops/loop" + std::to_string(n) + ".wav"; }

std::vector<std::string> soundDataFiles(int musicLoopCount) {
  std::vector<std::string> files;
  for (const SoundFile& f : kSoundFiles) files.push_back(effectFile(f.file));
  // Loop 1 is listed even for a count of 0, because LoadSounds opens it whatever the count is.
  for (int n = 1; n <= std::max(1, musicLoopCount); ++n) files.push_back(musicLoopFile(n));
  return files;
}

namespace {

// Each effect (and the missile sound) has exactly one file.
constexpr bool EverySoundOnce() {
  // The extra slot counts kMissileSound, whose value is SoundNameCount.
  std::array<int, SoundNameCount + 1> seen{};
  for (const SoundFile& f : kSoundFiles) ++seen[static_cast<size_t>(f.sound)];
  for (const int count : seen)
    if (count != 1) return false;
  return true;
}
static_assert(EverySoundOnce(), "kSoundFiles names every sound exactly once");

platform::SoundBuffer loadFile(SoundMod& sounds, const std::string& relative) {
  try {
    return sounds.Device->CreateSoundBufferFromFile(sounds.DataFolder / relative);
  } catch (const platform::WaveError& e) {
    throw SoundLoadError(e.what());
  }
}

} // namespace

platform::SoundBuffer& SoundMod::Buffer(SoundName sound) {
  assert(sound >= 0 && sound <= kMissileSound && "Buffer takes a SoundName or kMissileSound");
  // kMissileSound is one past the last index of Effects, so it has to be diverted to the pool.
  return sound == kMissileSound ? MissilePool[1] : Effects[static_cast<size_t>(sound)];
}

void LoadSounds(SoundMod& sounds, const std::filesystem::path& dataFolder, const platform::Clock& clock,
                const platform::AudioDevice& audio) {
  // The device and the data folder are set first because loadFile reads both.
  sounds.Device = std::make_unique<platform::SoundDevice>(clock, audio);
  sounds.DataFolder = dataFolder;
  sounds.Device->SetPrimaryVolume(sounds.MasterVolume);

  sounds.Music = std::make_unique<MusicStream>(audio);
  try {
    sounds.Music->open(dataFolder / musicLoopFile(1));
  } catch (const platform::WaveError& e) {
    throw SoundLoadError(e.what());
  }
  sounds.MusicLoop = 1;
  for (const SoundFile& f : kSoundFiles) sounds.Buffer(f.sound) = loadFile(sounds, effectFile(f.file));
  // Copy 1 was filled by the loop above through Buffer(kMissileSound), so the duplicates start at
  // 2 and must come after it.
  for (int i = 2; i <= kMissilePoolSize; ++i)
    sounds.MissilePool[i] = sounds.Device->DuplicateSoundBuffer(sounds.MissilePool[1]);

  // PlayMusic may pick any loop later, when stopping the game is no option,
  // so every loop is checked once now (from its head, decoding nothing).
  for (int n = 2; n <= sounds.MusicLoopCount; ++n) {
    try {
      platform::checkWaveFile(dataFolder / musicLoopFile(n));
    } catch (const platform::WaveError& e) {
      throw SoundLoadError(std::string(e.what()) + " (Config.vrl counts " + std::to_string(sounds.MusicLoopCount) +
                           " music loops)");
    }
  }
}

int PickMusicLoop(int32_t loopCount, bool forceFirstLoop, uint32_t tickCount, platform::Random& random) {
  // A forced pick returns before the reseed and leaves the generator untouched.
  if (forceFirstLoop) return 1;
  random.reseedFromClock(tickCount);
  // A draw of 0.5 with 5 loops gives 2.5, cut to 2, so loop 3.
  const int n = static_cast<int>(random.uniform() * loopCount) + 1;
  return std::max(n, 1); // a loop count of 0 still asks for loop1
}

void PlayMusic(SoundMod& sounds, bool forceFirstLoop, uint32_t tickCount, platform::Random& random) {
  assert(sounds.Device && sounds.Music && "PlayMusic needs LoadSounds first");
  MusicStream& music = *sounds.Music;
  const int n = PickMusicLoop(sounds.MusicLoopCount, forceFirstLoop, tickCount, random);
  music.stop();
  if (n != sounds.MusicLoop || !music.loaded()) {
    // A failed open leaves no file loaded, and 0 matches no pick, so the next PlayMusic tries to
    // open a loop again.
    sounds.MusicLoop = 0;
    try {
      music.open(sounds.DataFolder / musicLoopFile(n));
      sounds.MusicLoop = n;
    } catch (const platform::WaveError& e) {
      // Start-up checked the loops; one broken since plays nothing rather than
      // stopping a game in progress.
      std::fprintf(stderr, "vorla: warning: %s; music is off\n", e.what());
    }
  }
  // As a fresh copy of the loop would start: at the top, full volume, unless muted.
  music.setVolume(sounds.MusicMuted ? platform::kVolumeMin : platform::kVolumeMax);
  // After a failed open no reader exists and this call returns without playing.
  music.playFromStart();
}

// Muting changes only the gain, so the loop runs on unheard. Without Music the flag is still kept,
// and PlayMusic applies it later.
void ToggleMusic(SoundMod& sounds) {
  sounds.MusicMuted = !sounds.MusicMuted;
  if (sounds.Music) sounds.Music->setVolume(sounds.MusicMuted ? platform::kVolumeMin : platform::kVolumeMax);
}

void ChangeVolume(SoundMod& sounds, int32_t step) {
  // The sum is taken in 64 bits so that a huge step cannot overflow before the clamp; -9800 with a
  // step of -500 gives -10300 and ends at -10000.
  const int64_t volume = int64_t{sounds.MasterVolume} + step;
  sounds.MasterVolume =
      static_cast<int32_t>(std::clamp<int64_t>(volume, platform::kVolumeMin, platform::kVolumeMax));
  if (sounds.Device) sounds.Device->SetPrimaryVolume(sounds.MasterVolume);
}

void StopSounds(SoundMod& sounds) {
  if (sounds.Music) sounds.Music->stop();
}

} // namespace vorla
