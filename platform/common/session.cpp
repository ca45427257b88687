/*
 * Runs a game's outer loop around SDL: start sets up the replay, seed, clock, window, sound and
 * recorder, then the game calls beginFrame and endFrame in turn until finished. beginFrame takes
 * its events and time either from the replay or from SDL and the clock, records them, and passes
 * them through the click latch. endFrame takes screenshots, shows the picture, waits and counts
 * the frame. m_frame, the number of completed frames, ties recording, replay, limits and reports
 * together.
 */
#include "platform/common/session.h"

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/common/paths.h"
#include "platform/common/state_dump.h"

namespace platform {

Session::Session(SessionConfig config, CommonOptions options)
    : m_config(std::move(config)), m_options(std::move(options)), m_pacer(m_config.framesPerSecond) {}

// The recording is put in place first. Window and sound must go while SDL is still running, so
// SDL_Quit comes last.
Session::~Session() {
  std::string error;
  if (!m_recorder.close(error)) std::cerr << m_config.program << ": cannot write replay file " << error << "\n";
  m_window.reset();
  m_audio.close();
  if (m_sdlStarted) SDL_Quit();
}

// An empty result means the game may run; otherwise the value is the exit code. Code 2 stands for
// a replay or recording file that cannot be used or a missing display, code 1 for SDL or the
// window failing to start.
std::optional<int> Session::start() {
  const std::string& name = m_config.program;

  if (!m_options.replayFile.empty()) {
    const auto bytes = readFileBytes(m_options.replayFile);
    if (!bytes) {
      std::cerr << name << ": cannot read replay file " << m_options.replayFile << "\n";
      return 2;
    }
    try {
      m_replay = parseReplay(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                             m_options.replayFile);
    } catch (const ReplayError& e) {
      std::cerr << name << ": " << e.what() << "\n";
      return 2;
    }
    // Only the program name has to match; a recording from another version is accepted.
    if (m_replay->program != name) {
      std::cerr << name << ": " << m_options.replayFile << ": recorded by '" << m_replay->program << "', not by "
                << name << "\n";
      return 2;
    }
  }

  // A replay's own seed wins over --seed, and the wall clock is used only when neither is given.
  const uint64_t seed = m_replay ? m_replay->seed : m_options.seed.value_or(seedFromTime());
  m_random.reseed(seed);
  // A replay needs the virtual clock even with a window, since beginFrame sets the time from the
  // recording.
  const bool virtualTime = m_options.headless || m_options.noDraw || m_replay;
  m_clock = std::make_unique<Clock>(virtualTime ? Clock::Mode::Virtual : Clock::Mode::Real);

  const bool windowless = m_options.headless || m_options.noDraw;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = driver && *driver;
  const auto noDisplay = [&] {
    std::cerr << name << ": no display available; run headless instead: ./run " << name
              << " --headless --frames 300 --screenshot shot.png\n";
    return 2;
  };
  if (windowless) {
    // The final 0 keeps a driver the user has already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  } else if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    return noDisplay();
  }
  const Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (m_options.noDraw ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(subsystems) != 0) {
    std::cerr << name << ": cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  // Set only after SDL_Init succeeded, so the destructor does not quit an SDL that never started.
  m_sdlStarted = true;
  // SDL falls back to an invisible offscreen display when no real one opens.
  const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // An invisible driver is refused only if nobody asked for it: a driver named in SDL_VIDEODRIVER
  // is taken at its word.
  if (!windowless && !driverChosen && (current == "offscreen" || current == "dummy")) return noDisplay();

  if (!m_options.noDraw) {
    WindowConfig wc;
    wc.title = name;
    wc.logicalWidth = m_config.logicalWidth;
    wc.logicalHeight = m_config.logicalHeight;
    wc.windowed = m_options.windowed;
    wc.windowWidth = m_config.windowWidth;
    wc.windowHeight = m_config.windowHeight;
    std::string error;
    m_window = GameWindow::open(wc, error);
    if (!m_window) {
      std::cerr << name << ": " << error << "\n";
      return 1;
    }
  }

  m_audio.open(name);

  std::string recordError;
  // The seed written is the one in use, so recording during a replay passes on the replay's seed.
  if (!m_options.recordFile.empty() &&
      !m_recorder.open(m_options.recordFile, name, m_config.version, seed, recordError)) {
    std::cerr << name << ": cannot write replay file " << recordError << "\n";
    return 2;
  }
  if (!m_options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.screenshotDir, ec);
  }
  return std::nullopt;
}

// The returned list is m_events itself, so it holds only until the next call.
const std::vector<InputEvent>& Session::beginFrame(bool shown) {
  m_shown = shown;
  if (!shown) m_clock->skipFrame();
  m_events.clear();
  if (m_replay) {
    // Past the end of the replay the clock is left alone and the list stays empty.
    if (m_frame < m_replay->frames.size()) {
      const ReplayFrame& recorded = m_replay->frames[m_frame];
      m_clock->setMilliseconds(recorded.clockMs);
      m_events = recorded.events;
    }
    SDL_PumpEvents(); // keep the window responsive; live input is ignored
  } else {
    m_clock->beginFrame();
    gatherLiveInput();
  }
  // Recorded before the click latch changes the list. A replay runs through the latch again, so
  // recording its output would apply it twice.
  if (m_recorder.isOpen()) m_recorder.write({m_frame, m_clock->milliseconds(), m_events});
  m_events = m_clickLatch.apply(m_events);
  if (m_window && m_shown) m_window->beginFrame();
  return m_events;
}

// Translates waiting SDL events into InputEvents and puts mouse positions into the game's logical
// coordinates.
void Session::gatherLiveInput() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
    case SDL_QUIT:
      e.type = InputEvent::Type::Window;
      e.window = InputEvent::Window::Close;
      break;
    case SDL_WINDOWEVENT:
      e.type = InputEvent::Type::Window;
      switch (ev.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: e.window = InputEvent::Window::FocusLost; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: e.window = InputEvent::Window::FocusGained; break;
      case SDL_WINDOWEVENT_MINIMIZED: e.window = InputEvent::Window::Minimized; break;
      case SDL_WINDOWEVENT_RESTORED: e.window = InputEvent::Window::Restored; break;
      // This continues the polling loop and so drops the event; a break would only leave the inner
      // switch and push a wrong window event.
      default: continue; // SDL_QUIT follows a close request
      }
      break;
    case SDL_MOUSEMOTION:
      e.type = InputEvent::Type::Mouse;
      if (m_window) {
        m_window->toLogical(ev.motion.x, ev.motion.y, e.x, e.y);
        m_window->toLogicalMotion(ev.motion.xrel, ev.motion.yrel, e.dx, e.dy);
      }
      m_lastMouseX = e.x;
      m_lastMouseY = e.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int x = 0, y = 0;
      if (m_window) m_window->toLogical(ev.button.x, ev.button.y, x, y);
      // Button events carry no position in a recording. If the pointer was last seen at 100,100
      // and the click is at 120,100, a move to 120,100 goes in first, so the click lands in the
      // right place live and in replay.
      if (x != m_lastMouseX || y != m_lastMouseY) {
        InputEvent move;
        move.x = m_lastMouseX = x;
        move.y = m_lastMouseY = y;
        m_events.push_back(move);
      }
      e.type = InputEvent::Type::Button;
      e.button = ev.button.button;
      e.down = ev.type == SDL_MOUSEBUTTONDOWN;
      break;
    }
    case SDL_MOUSEWHEEL:
      e.type = InputEvent::Type::Wheel;
      e.dx = ev.wheel.x;
      e.dy = ev.wheel.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.type = InputEvent::Type::Key;
      e.key = ev.key.keysym.sym;
      e.down = ev.type == SDL_KEYDOWN;
      // The mask leaves out lock states such as Caps Lock and Num Lock.
      e.modifiers = ev.key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI);
      // Record one bit per modifier kind, so a recording reads back the same.
      e.modifiers = (e.modifiers & KMOD_SHIFT ? KMOD_LSHIFT : 0) | (e.modifiers & KMOD_CTRL ? KMOD_LCTRL : 0) |
                    (e.modifiers & KMOD_ALT ? KMOD_LALT : 0) | (e.modifiers & KMOD_GUI ? KMOD_LGUI : 0);
      break;
    case SDL_TEXTINPUT:
      e.type = InputEvent::Type::Text;
      e.text = ev.text.text;
      break;
    default:
      continue;
    }
    m_events.push_back(std::move(e));
  }
}

// Tells whether the frame now running is the last: with a limit of 300 this is true once m_frame
// is 299. A negative limit means none.
bool Session::nextFrameIsLast() const {
  const bool lastByLimit = m_options.frames >= 0 && m_frame + 1 >= static_cast<uint64_t>(m_options.frames);
  const bool lastByReplay = m_replay && m_frame + 1 >= m_replay->frames.size();
  return lastByLimit || lastByReplay;
}

void Session::endFrame(bool last) {
  last = last || nextFrameIsLast();
  // Counts completed frames: with a value of 100 the first report comes while m_frame is 99.
  if (m_options.memoryEvery > 0 && (m_frame + 1) % static_cast<uint64_t>(m_options.memoryEvery) == 0)
    reportPeakMemory();
  // A frame that is not shown still counts, but gets no screenshot, swap or wait, so the final
  // screenshot needs a shown last frame.
  if (!m_shown) {
    ++m_frame;
    return;
  }
  if (m_window) {
    // Goes by the frame's index, so a value of 100 saves frames 0, 100, 200 and so on. Screenshots
    // read the back buffer and must come before the swap.
    if (m_options.screenshotEvery > 0 && m_frame % static_cast<uint64_t>(m_options.screenshotEvery) == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame%06llu.png", static_cast<unsigned long long>(m_frame));
      takeScreenshot((std::filesystem::path(m_options.screenshotDir) / name).string());
    }
    if (last && !m_options.screenshotFile.empty()) takeScreenshot(m_options.screenshotFile);
    m_window->swap();
  }
  // Runs on the virtual clock are not slowed down. The argument is true when vsync already ticks
  // at the game's rate, as with 60 Hz and 60 frames per second, and false at 144 Hz.
  if (m_clock->mode() == Clock::Mode::Real && m_window)
    m_pacer.wait(m_window->vsync() && m_window->refreshRate() == m_config.framesPerSecond);
  ++m_frame;
}

void Session::reportPeakMemory() const {
  rusage usage{};
  // Linux gives ru_maxrss in KiB, as the peak of the whole process so far, so the figure never
  // falls.
  getrusage(RUSAGE_SELF, &usage);
  std::cerr << m_config.program << ": peak memory after " << m_frame + 1 << " frames: " << usage.ru_maxrss
            << " KiB\n";
}

// Needs a window, which endFrame checks before calling. A failed write is reported and the run
// goes on.
void Session::takeScreenshot(const std::string& path) {
  std::string error;
  if (!writePng(path, m_window->readBackBuffer(), error))
    std::cerr << m_config.program << ": cannot write screenshot " << error << "\n";
}

// Asked between frames, after endFrame has raised m_frame; a limit of 0 is finished at once.
bool Session::finished() const {
  if (m_options.frames >= 0 && m_frame >= static_cast<uint64_t>(m_options.frames)) return true;
  return m_replay && m_frame >= m_replay->frames.size();
}

void Session::setLogicalSize(int width, int height) {
  m_config.logicalWidth = width;
  m_config.logicalHeight = height;
  if (m_window) m_window->setLogicalSize(width, height);
}

void Session::setRelativeMouse(bool relative) {
  // A replay takes its motion from the recording, so the player's real pointer is left free.
  if (m_window && !m_replay) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

bool Session::writeDump(const nlohmann::json& gameState) {
  if (m_options.dumpStateFile.empty()) return true;
  nlohmann::json dump = baseStateDump(m_config.program, m_config.version, m_frame, m_clock->milliseconds());
  // The game's keys go in last and replace base keys of the same name.
  for (auto it = gameState.begin(); it != gameState.end(); ++it) dump[it.key()] = it.value();
  std::string error;
  if (!writeStateDump(m_options.dumpStateFile, dump, error)) {
    std::cerr << m_config.program << ": cannot write state dump " << error << "\n";
    return false;
  }
  return true;
}

} // namespace platform
