#pragma once
#include <cstdint>
#include <filesystem>

#include "nibbla/audio/music_player.h"

namespace platform {
class AudioDevice;
}

namespace nibbla {

// The songs midi/1.mid .. midi/<kSongCount>.mid in the data folder.
inline constexpr int kSongCount = 14;

// The mixer value of the music volume option (50 .. 100): option x 640 -
// 32000, so 50 is silent and 100 is full.
int musicVolume(int musicVolumeOption);

// The game's music: one song at a time, registered as song 1, which starts
// again by itself whenever it ends. Every call costs the game thread only a
// hand-over to the music worker; the worker reads the file and starts it.
class GameMusic {
public:
  // Plays through `audio` (silently, keeping time, when it has no device);
  // `audio` must outlive the music.
  GameMusic(const platform::AudioDevice& audio, uint64_t seed);
  GameMusic(MusicPlayer::SequencerFactory makeSequencer, uint64_t seed, MusicPlayer::Timing timing = {});

  // Plays the MIDI file at `path` in place of the current song, at the
  // volume of `musicVolumeOption`. A file that cannot be read changes
  // nothing: the current song, if any, plays on.
  void start(const std::filesystem::path& path, int musicVolumeOption);
  // Stops the song and forgets it.
  void stop();
  // Follows the music volume option (50 .. 100) at once.
  void setVolumeOption(int musicVolumeOption);
  // The same as a mixer value (0 .. 32000).
  void setMixerVolume(int mixerVolume) { m_player.setVolume(mixerVolume); }

  const MusicPlayer& player() const { return m_player; }

private:
  MusicPlayer m_player;
};

} // namespace nibbla
