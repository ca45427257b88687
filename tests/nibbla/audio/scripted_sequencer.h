#pragma once
// A sequencer double for the music worker: it records what it is asked,
// plays a song until the test says it has ended, and can hold the worker
// inside open() to stand for a sequencer that hangs.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nibbla/audio/music_player.h"
#include "nibbla/audio/music_sequencer.h"

namespace nibbla::testing {

// The double's state, shared by the test and the worker that owns the double.
struct SequencerScript {
  std::mutex mutex;
  std::condition_variable released;
  std::vector<std::string> opened;  // file names, in the order opened
  MusicSequencer::Mode mode = MusicSequencer::Mode::Closed;
  float gain = -1.0f;
  int closes = 0;
  bool holdOpen = false;  // open() waits until release()
  bool inOpen = false;
  bool destroyed = false;

  // The playing song reaches its end.
  void finishSong() {
    std::lock_guard lock(mutex);
    if (mode == MusicSequencer::Mode::Playing) mode = MusicSequencer::Mode::Stopped;
  }
  void release() {
    std::lock_guard lock(mutex);
    holdOpen = false;
    released.notify_all();
  }
  // Waits up to two seconds for `condition` (checked under the lock).
  template <class Condition> bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (condition()) return true;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> openedSoFar() {
    std::lock_guard lock(mutex);
    return opened;
  }
  MusicSequencer::Mode modeNow() {
    std::lock_guard lock(mutex);
    return mode;
  }
};

class ScriptedSequencer final : public MusicSequencer {
public:
  explicit ScriptedSequencer(std::shared_ptr<SequencerScript> script) : m_script(std::move(script)) {}
  ~ScriptedSequencer() override {
    std::lock_guard lock(m_script->mutex);
    m_script->destroyed = true;
  }

  bool open(const std::filesystem::path& path) override {
    std::unique_lock lock(m_script->mutex);
    m_script->inOpen = true;
    m_script->released.wait(lock, [&] { return !m_script->holdOpen; });
    m_script->inOpen = false;
    m_script->opened.push_back(path.filename().string());
    m_script->mode = Mode::Playing;
    return true;
  }
  void close() override {
    std::lock_guard lock(m_script->mutex);
    m_script->mode = Mode::Closed;
    ++m_script->closes;
  }
  void pause() override { change(Mode::Playing, Mode::Paused); }
  void resume() override { change(Mode::Paused, Mode::Playing); }
  Mode mode() const override {
    std::lock_guard lock(m_script->mutex);
    return m_script->mode;
  }
  void setGain(float gain) override {
    std::lock_guard lock(m_script->mutex);
    m_script->gain = gain;
  }
  std::chrono::milliseconds service() override { return std::chrono::milliseconds(5); }

private:
  void change(Mode from, Mode to) {
    std::lock_guard lock(m_script->mutex);
    if (m_script->mode == from) m_script->mode = to;
  }
  std::shared_ptr<SequencerScript> m_script;
};

inline MusicPlayer::SequencerFactory scriptedSequencer(std::shared_ptr<SequencerScript> script) {
  return [script] { return std::make_unique<ScriptedSequencer>(script); };
}

// Polls for the end of a song every 5 ms, so tests of it take milliseconds.
inline constexpr MusicPlayer::Timing kQuickPoll{std::chrono::milliseconds(5), std::chrono::milliseconds(1000)};

} // namespace nibbla::testing
