#pragma once
// The program unit that owns every sound: one buffer per effect, the pool
// of missile copies, the music loop and the volumes, on the platform's
// sound device. The rules reach it through SoundModPort.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/sound_buffer.h"
#include "platform/common/sound_device.h"
#include "vorla/io/music_stream.h"
#include "vorla/rules/sound_port.h"

namespace platform {
class AudioDevice;
class Clock;
class Random;
} // namespace platform

namespace vorla {

// A sound or music file needed at start-up is missing or damaged. The
// message names the file; the program stops with exit code 2.
class SoundLoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The missile sound is no effect of its own: its file fills the first copy
// of the missile pool.
inline constexpr SoundName kMissileSound = SoundNameCount;

// An effect and the file it is loaded from ("Sounds/<file>.wav").
struct SoundFile {
  SoundName sound;
  const char* file;
};

// Every effect, in the order LoadSounds loads it, so the first missing file
// of a damaged data folder is always the same one.
inline constexpr std::array<SoundFile, SoundNameCount + 1> kSoundFiles = {{
    {Snd_Flip, "Snd_Flip"},         {Snd_Boom, "Snd_Boom"},
    {Snd_PlayerChange, "Snd_PlayerChange"}, {Snd_GameOver, "Snd_GameOver"},
    {Snd_GameOver1, "Snd_GameOver1"}, {Snd_Ball, "Snd_Ball"},
    {Snd_Winner, "Snd_Winner"},     {Snd_Crash, "Snd_Crash"},
    {Snd_Light, "Snd_Light"},       {Snd_Bomb, "Snd_Bomb"},
    {Snd_Water, "Snd_Water"},       {Snd_FireStart, "Snd_FireStart"},
    {Snd_FireLoop, "Snd_FireLoop"}, {Snd_Bomber, "Snd_Bomber"},
    {Snd_Turn, "Snd_Turn"},         {Snd_SlotMid, "Snd_SlotMid"},
    {Snd_SlotEnd, "Snd_SlotEnd"},   {Snd_Begin, "Snd_Begin"},
    {Snd_ItemPress, "Snd_ItemPress"}, {Snd_MenuPress, "Snd_MenuPress"},
    {Snd_TinyBeep, "Snd_TinyBeep"}, {Snd_Swish, "Snd_Swish"},
    {kMissileSound, "Snd_Missile"}, {Snd_Disperse, "Snd_Disperse"},
    {Snd_StarBurst, "Snd_StarBurst"},
}};

inline constexpr int kMissilePoolSize = 10;
// Volume step of the + and - keys.
inline constexpr int32_t kVolumeKeyStep = 500;

// Data-folder paths of the sounds, relative to the data folder.
std::string effectFile(const std::string& name);  // "Sounds/<name>.wav"
std::string musicLoopFile(int n);                 // "loops/loop<n>.wav"
// Every sound file the game reads with `musicLoopCount` music loops, for the
// data manifest and the content check.
std::vector<std::string> soundDataFiles(int musicLoopCount);

struct SoundMod {
  std::unique_ptr<platform::SoundDevice> Device;
  std::filesystem::path DataFolder;

  // One buffer per effect, indexed by SoundName.
  std::array<platform::SoundBuffer, SoundNameCount> Effects;
  // Copies 1..10 of "Snd_Missile"; index 0 is unused so numbers read as in
  // the rules.
  std::array<platform::SoundBuffer, kMissilePoolSize + 1> MissilePool;
  // Made by LoadSounds. Loops are read from disk as they play, never held.
  std::unique_ptr<MusicStream> Music;
  // The loop Music has open (0: none); picking it again rewinds it instead
  // of opening it anew.
  int MusicLoop = 0;

  bool MusicMuted = false;
  int32_t MasterVolume = platform::kVolumeMax;
  // Number of music files loop1.wav ... available (from Config.vrl).
  int32_t MusicLoopCount = 1;

  // The buffer a sound plays from: its effect buffer, or for kMissileSound
  // the first pool copy.
  platform::SoundBuffer& Buffer(SoundName sound);
};

// Creates the sound object on `audio` (silent when it has no device), opens
// the first music loop, loads every effect of kSoundFiles in order, and fills
// the missile pool with duplicates. Also checks loops 2..MusicLoopCount, so a
// missing or damaged loop stops start-up rather than a later PlayMusic.
// Throws SoundLoadError naming the first file missing or damaged.
void LoadSounds(SoundMod& sounds, const std::filesystem::path& dataFolder, const platform::Clock& clock,
                const platform::AudioDevice& audio);

// Picks a music loop (loop 1 when forced, otherwise seeds `random` from
// `tickCount` and takes Int(Rnd x MusicLoopCount) + 1), opens it in Music
// (letting the previous loop go first) or rewinds it when it is the loop
// already open, keeps a muted music muted, and plays it looping. Never
// throws: a loop that cannot be read leaves the music silent and says so on
// stderr.
void PlayMusic(SoundMod& sounds, bool forceFirstLoop, uint32_t tickCount, platform::Random& random);

// The loop PlayMusic would pick (1..loopCount; 1 when forced or when no loop
// is counted), with the same re-seed and draw, for runs that load no music.
int PickMusicLoop(int32_t loopCount, bool forceFirstLoop, uint32_t tickCount, platform::Random& random);

// F4: mutes or unmutes the music only.
void ToggleMusic(SoundMod& sounds);

// + and - keys: MasterVolume += step, clamped to -10000..0, onto the primary buffer.
void ChangeVolume(SoundMod& sounds, int32_t step);

// Final shutdown: stops the music.
void StopSounds(SoundMod& sounds);

} // namespace vorla
