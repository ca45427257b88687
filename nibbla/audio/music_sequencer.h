#pragma once
#include <chrono>
#include <filesystem>

namespace nibbla {

// The MIDI sequencer the music worker drives: one song open at a time,
// played, paused and closed, and asked whether it is still playing. The
// game uses FluidSequencer; tests put in a double whose timing they control.
// Only the worker thread calls it.
class MusicSequencer {
public:
  // Closed: no song is open (asking its status would fail). Stopped: the
  // open song has played to its end.
  enum class Mode { Closed, Playing, Paused, Stopped };

  virtual ~MusicSequencer() = default;

  // Closes any open song, then opens the MIDI file at `path` and plays it
  // from its start. False, with nothing open, when it cannot be read.
  virtual bool open(const std::filesystem::path& path) = 0;
  virtual void close() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual Mode mode() const = 0;
  // Output gain, 0 (silent) .. 1 (full).
  virtual void setGain(float gain) = 0;
  // Keeps the output fed; returns how long the worker may wait before the
  // next call.
  virtual std::chrono::milliseconds service() = 0;
};

} // namespace nibbla
