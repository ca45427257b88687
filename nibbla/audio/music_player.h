#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "nibbla/audio/music_sequencer.h"

namespace nibbla {

// `path` is a file that can be opened for reading (addSong's test).
bool isReadableFile(const std::filesystem::path& path);

// Background music on a worker thread of its own. The game thread hands
// over requests (play, stop, resume, pause, remove, add, and quit when the
// player goes) and never waits for the sequencer, except that addSong waits
// until the worker has taken the song into its table. The worker owns the
// song table (song number -> MIDI file; a number may be given to several
// files) and alone talks to the sequencer. About once a second it asks the
// sequencer whether the song is still playing; when it has ended, the
// worker plays a random entry of the table (the same song again when it is
// the only one).
//
// Requests are kept in the order they were made, each with its own number,
// so a quick stop-then-play or two removes in a row all take effect.
class MusicPlayer {
public:
  using SequencerFactory = std::function<std::unique_ptr<MusicSequencer>()>;

  // playSong's number for a random entry of the table.
  static constexpr int kRandomSong = -999999;
  // removeSong's number for every song.
  static constexpr int kAllSongs = -1;
  // setVolume's range: silent .. full.
  static constexpr int kMaxVolume = 32000;

  struct Timing {
    std::chrono::milliseconds statusPoll{1000};  // how soon the end of a song is noticed
    std::chrono::milliseconds quitWait{1000};    // how long destruction waits for the worker
  };

  // `makeSequencer` runs on the worker thread; `seed` drives the random song
  // choices.
  MusicPlayer(SequencerFactory makeSequencer, uint64_t seed, Timing timing);
  MusicPlayer(SequencerFactory makeSequencer, uint64_t seed) : MusicPlayer(std::move(makeSequencer), seed, Timing{}) {}
  // Asks the worker to close the song and end, and waits for it up to
  // Timing::quitWait. A worker still stuck in the sequencer after that is
  // left to finish on its own; it owns everything it touches, so nothing it
  // uses goes away under it.
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Adds `path` under `number` and waits until the worker has it. False,
  // and nothing added, when the file cannot be opened for reading.
  bool addSong(int number, const std::filesystem::path& path);
  // Plays the first song under `number` (kRandomSong: a random entry),
  // closing the current one first; a number not in the table just closes it.
  void playSong(int number);
  // Closes the current song; nothing plays until the next playSong.
  void stopSong();
  void pauseSong();
  void resumeSong();
  // Forgets every song under `number` (kAllSongs: all of them).
  void removeSong(int number);
  // 0 .. kMaxVolume, linear; a value outside that range is ignored.
  void setVolume(int value);

  int volume() const { return m_volume; }
  // playSong was asked last (and not stopSong).
  bool playing() const { return m_playing; }
  // The number of the song the worker opened last; 0 before any.
  int currentSong() const;

private:
  struct Shared;
  enum class RequestKind { Play, Stop, Resume, Pause, Remove, Add };
  void request(RequestKind kind, int value);
  static void run(std::shared_ptr<Shared> shared, SequencerFactory makeSequencer, uint64_t seed, Timing timing);

  std::shared_ptr<Shared> m_shared;
  std::thread m_worker;
  Timing m_timing;
  int m_volume = kMaxVolume;
  bool m_playing = false;
};

} // namespace nibbla
