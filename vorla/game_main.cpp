// Program entry and phases.
//
// Start-up runs once per resolution: lookup files, display, configuration,
// pictures, computer players, tables and the selected board; the once-only
// steps (mouse, sounds, music, intro) are skipped when F2 restarts it. Each
// frame then runs the steps of the current GameMode in a fixed order.
#include "vorla/game_main.h"

#include <cmath>
#include <iostream>
#include <memory>

#include "platform/common/game_window.h"
#include "platform/vorla/display.h"
#include "vorla/autoplay.h"
#include "vorla/data_manifest.h"
#include "vorla/exit_window.h"
#include "vorla/game_dump.h"
#include "vorla/game_frame.h"
#include "vorla/io/input.h"
#include "vorla/io/sound_mod_port.h"
#include "vorla/render/frame.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/data_files.h"
#include "vorla/rules/phases.h"
#include "vorla/rules/setup_screen.h"
#include "vorla/rules/turn_flow.h"

namespace vorla {
namespace {

// Frames run per drawn frame in fast-forward.
constexpr int kFastForwardFrames = 8;

class Program {
public:
  Program(platform::Session& session, std::filesystem::path dataFolder, const LaunchOptions& launch)
      : m_session(session), m_dataFolder(std::move(dataFolder)),
        m_soundPort(m_soundMod, session.clock(), session.random()), m_display(session.drawing()),
        m_drawing(m_state, m_input, session.clock(), m_soundPort, m_display),
        m_ctx{m_state, m_input, session.clock(), session.random(), m_soundPort, m_drawing,
              session.drawing() ? &m_display : nullptr},
        m_autoplay(launch.autoplay ? std::make_unique<Autoplay>(launch.games, std::cout) : nullptr) {
    m_soundPort.SetMusicEnabled(!session.options().noDraw);
  }

  int Run();

private:
  void StartupSequence();
  // A loading text straight on the screen, before the frame loop runs.
  void ShowLoading(const char* text);
  void RunIntro();
  // Returns true when F2 asked for a resolution change.
  bool FrameLoop();

  platform::Session& m_session;
  std::filesystem::path m_dataFolder;
  GameState m_state;
  InputState m_input;
  platform::AudioDevice m_noAudio;
  SoundMod m_soundMod;
  SoundModPort m_soundPort;
  vorla_platform::Display m_display;
  GameDrawing m_drawing;
  GameContext m_ctx;
  std::unique_ptr<Autoplay> m_autoplay;
  bool m_quit = false;
  int m_fastFrames = 0; // frames since the last shown one while fast-forwarding
  bool m_windowClosed = false; // the player closed the window instead of pressing Exit
};

void Program::ShowLoading(const char* text) {
  platform::GameWindow* window = m_session.window();
  if (!window) return;
  window->beginFrame();
  m_display.beginFrame();
  m_display.clear({0, 0, 0});
  const int x = static_cast<int>(std::lround(m_state.ScreenWidth / 2.0 - 80));
  const int y = static_cast<int>(std::lround(m_state.ScreenHeight / 2.0 - 12));
  m_drawing.text.DrawLoadingText(x, y, text);
  window->swap();
}

void Program::StartupSequence() {
  GameState& s = m_state;
  OpenDataFiles(s, m_dataFolder);
  m_session.setLogicalSize(s.ScreenWidth, s.ScreenHeight);
  m_drawing.OpenDisplay(m_dataFolder / "fonts/DejaVuSans-Bold.ttf");
  ShowLoading("Loading");
  ReadConfig(s, m_dataFolder);
  m_drawing.LoadPictures(m_dataFolder / "images", m_session.random());
  ShowLoading("Loading ..");
  ReadComputerPlayers(s, m_dataFolder / "AI/Custom.AI");
  ShowLoading("Loading ...");
  if (!s.RestartingDisplay) {
    m_soundMod.MusicLoopCount = s.MusicLoopCount;
    // A --no-draw run is a simulation: the buffers keep their clock-driven
    // play state, but nothing goes to the sound card.
    LoadSounds(m_soundMod, m_dataFolder, m_session.clock(),
               m_session.options().noDraw ? m_noAudio : m_session.audio());
  }
  SetupLayout(s);
  SetupBannerSprites(s);
  m_drawing.SetupScreens();
  ShowLoading("Loading ....");
  LoadBoard(m_ctx);
  ShowLoading("Loading .....");
  if (!s.RestartingDisplay) {
    m_ctx.sound.PlayMusic();
    m_ctx.sound.Play(Snd_Flip);
    RunIntro();
    s.GameMode = ModeSetup;
    s.LeaveLoop = false;
  }
  s.RestartingDisplay = false;
}

void Program::RunIntro() {
  m_state.GameMode = ModeIntro;
  m_drawing.layer.OnTitleScreen = true;
  while (!m_state.LeaveLoop) {
    const auto& events = m_session.beginFrame();
    if (ApplyInputEvents(m_ctx, events)) m_quit = true;
    BeginFrame(m_drawing.layer);
    RunIntroFrame(m_ctx, m_drawing);
    if (m_autoplay) m_state.LeaveLoop = true;
    const bool last = m_quit || m_session.finished();
    m_session.endFrame(last);
    if (last || m_session.finished()) {
      m_quit = true;
      break;
    }
  }
  m_drawing.layer.OnTitleScreen = false;
}

bool Program::FrameLoop() {
  GameState& s = m_state;
  while (!m_quit) {
    // Fast-forward shows one frame in kFastForwardFrames; the others run
    // the same rules without drawing or waiting. The last frame is always shown.
    const bool fast = s.FastForward && FastForwardOffered(s);
    m_fastFrames = fast ? (m_fastFrames + 1) % kFastForwardFrames : 0;
    const bool shown = m_fastFrames == 0 || m_session.nextFrameIsLast();
    m_drawing.SuspendDrawing(!shown);
    const auto& events = m_session.beginFrame(shown);
    if (ApplyInputEvents(m_ctx, events)) s.LeaveLoop = m_windowClosed = true;
    BeginFrame(m_drawing.layer);
    if (s.GameMode == ModeSetup && s.RestartingDisplay) {
      m_session.endFrame();
      return true;
    }
    RunPhaseFrame(m_ctx, m_drawing);
    if (m_autoplay && m_autoplay->Step(m_ctx)) s.LeaveLoop = true;
    const bool last = s.LeaveLoop || m_session.finished();
    m_session.endFrame(last);
    if (last || m_session.finished()) m_quit = true;
  }
  return false;
}

int Program::Run() {
  try {
    if (const std::string missing = firstMissingDataFile(m_dataFolder); !missing.empty())
      throw DataFileError((m_dataFolder / missing).string() + ": the file is missing");
    StartupSequence();
    while (!m_quit && FrameLoop()) {
      m_drawing.ToggleResolution();
      StartupSequence();
    }
  } catch (const std::runtime_error& e) {
    // Missing or damaged pictures, data files and sounds: the message names the file.
    std::cerr << "vorla: " << e.what() << "\n";
    return 2;
  }
  StopSounds(m_soundMod);
  m_drawing.Release();
  if (m_autoplay) m_autoplay->PrintSummary();
  const int exitCode = m_session.writeDump(DumpGameState(m_state)) ? 0 : 1;
  const bool pressedExit = m_state.LeaveLoop && !m_windowClosed && !m_session.finished();
  if (pressedExit && !m_autoplay && WantsExitWindow(m_session.options()))
    ShowExitWindow(m_dataFolder, m_session.window());
  return exitCode;
}

} // namespace

int Main(platform::Session& session, const std::filesystem::path& dataFolder, const LaunchOptions& launch) {
  Program program(session, dataFolder, launch);
  return program.Run();
}

} // namespace vorla
