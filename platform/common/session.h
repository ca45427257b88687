#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/audio_device.h"
#include "platform/common/click_latch.h"
#include "platform/common/clock.h"
#include "platform/common/command_line.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/game_window.h"
#include "platform/common/input_event.h"
#include "platform/common/random.h"
#include "platform/common/replay_file.h"

namespace platform {

struct SessionConfig {
  std::string program;
  std::string version;
  int logicalWidth = 800;
  int logicalHeight = 600;
  int framesPerSecond = 60;
  // Window size for headless runs and tests; 0 = the logical size.
  int windowWidth = 0;
  int windowHeight = 0;
};

// Everything a game's frame loop needs from the machine: the window and GL
// context (none with --no-draw), the one clock and random generator, input
// from SDL or from a replay (recorded with --record), frame pacing,
// screenshots and the audio device. Both games drive their loops through it,
// and tests drive it the same way in-process.
class Session {
public:
  Session(SessionConfig config, CommonOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sets everything up. On failure returns the exit code and prints why:
  // 2 for bad input (a malformed replay, no display), 1 otherwise.
  std::optional<int> start();

  // Begins a frame: fixes the frame's time, gathers its input, and (when
  // drawing) clears the window and sets the letterboxed viewport. The input
  // is recorded as it arrived; the frame sees it through the click latch, so
  // a press released within one frame still reads as down for a frame.
  // A frame begun with `shown` false (fast-forward) is neither drawn,
  // screenshot, presented nor waited for, and the clock counts it as a frame.
  const std::vector<InputEvent>& beginFrame(bool shown = true);
  // Ends a frame: screenshots, presents and waits for the next frame time.
  // `last` tells that the program stops after this frame.
  void endFrame(bool last = false);

  // True when --frames is reached or a replay has run out.
  bool finished() const;
  // True when the frame about to begin is the last one --frames or the replay allows.
  bool nextFrameIsLast() const;
  uint64_t frame() const { return m_frame; }

  Clock& clock() { return *m_clock; }
  Random& random() { return m_random; }
  AudioDevice& audio() { return m_audio; }
  GameWindow* window() { return m_window.get(); }
  bool drawing() const { return m_window != nullptr; }
  const CommonOptions& options() const { return m_options; }
  const SessionConfig& config() const { return m_config; }
  void setLogicalSize(int width, int height);
  void setRelativeMouse(bool relative);

  // Writes --dump-state (if asked) with the common fields and `gameState`.
  bool writeDump(const nlohmann::json& gameState);

private:
  void gatherLiveInput();
  void takeScreenshot(const std::string& path);
  // The largest resident set so far (what the kernel keeps as the peak), for --memory-every.
  void reportPeakMemory() const;

  SessionConfig m_config;
  CommonOptions m_options;
  std::unique_ptr<Clock> m_clock;
  Random m_random;
  AudioDevice m_audio;
  std::unique_ptr<GameWindow> m_window;
  FramePacer m_pacer;
  std::optional<Replay> m_replay;
  ReplayWriter m_recorder;
  std::vector<InputEvent> m_events;
  ClickLatch m_clickLatch;
  uint64_t m_frame = 0;
  bool m_shown = true; // the current frame is drawn and presented
  bool m_sdlStarted = false;
  int m_lastMouseX = -1, m_lastMouseY = -1;
};

} // namespace platform
