#pragma once
// The music: one wave file played looping, read from disk a little ahead of
// the sound card instead of being held decoded. A minute-long loop would
// otherwise keep ten megabytes in the mixer for the whole game.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/common/audio_stream.h"
#include "platform/common/sound_buffer.h"
#include "platform/common/wave_file_reader.h"

namespace platform {
class AudioDevice;
}

namespace vorla {

class MusicStream {
public:
  // `audio` must outlive the stream. Without a device nothing is read past a
  // file's head, but the play state and volume are kept all the same.
  explicit MusicStream(const platform::AudioDevice& audio);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Opens `path`, stopped at its first frame, letting the file before it go
  // first. Throws platform::WaveError naming the file; nothing is open then.
  void open(const std::filesystem::path& path);
  // Plays the open file looping, from its first frame.
  void playFromStart();
  void stop();
  bool loaded() const;
  bool playing() const;
  double lengthMilliseconds() const;
  // Hundredths of a decibel, clamped to kVolumeMin..kVolumeMax as a sound
  // buffer's volume is.
  void setVolume(int32_t hundredthsOfDecibel);
  int32_t volume() const;

private:
  // Tops the stream up from the file, wrapping at its end. Needs m_mutex.
  void fill();
  void serviceLoop();

  const platform::AudioDevice& m_audio;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::unique_ptr<platform::WaveFileReader> m_reader;
  std::unique_ptr<platform::AudioStream> m_stream;
  std::vector<int16_t> m_chunk;
  int32_t m_volume = platform::kVolumeMax;
  bool m_playing = false;
  bool m_quit = false;
  // Started with the first audible file; it refills the stream while the
  // game draws, loads or waits.
  std::thread m_worker;
};

} // namespace vorla
