// Program entry and phases.
//
// Start-up runs once per resolution: lookup files, display, configuration,
// pictures, computer players, tables and the selected board; the once-only
// steps (mouse, sounds, music, intro) are skipped when F2 restarts it. Each
// frame then runs the steps of the current GameMode in a fixed order.
#include "vorla/game_main.h"

#include <iostream>
#include <memory>

#include "platform/vorla/display.h"
#include "platform/vorla/surface_text.h"
#include "vorla/autoplay.h"
#include "vorla/game_dump.h"
#include "vorla/io/input.h"
#include "vorla/plain_board_view.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/data_files.h"
#include "vorla/rules/setup_screen.h"
#include "vorla/rules/turn_flow.h"
#include "vorla/rules/weapons.h"
#include "vorla/sound_mod_port.h"

namespace vorla {
namespace {

// The intro shows the title this long unless a click or key ends it.
constexpr int kIntroFrames = 90;

class Program {
public:
  Program(platform::Session& session, std::filesystem::path dataFolder, const LaunchOptions& launch)
      : m_session(session), m_dataFolder(std::move(dataFolder)),
        m_soundPort(m_soundMod, session.clock(), session.random()), m_display(session.drawing()),
        m_board(m_state, m_display),
        m_ctx{m_state, m_input, session.clock(), session.random(), m_soundPort, m_board,
              session.drawing() ? &m_display : nullptr},
        m_autoplay(launch.autoplay ? std::make_unique<Autoplay>(launch.games, std::cout) : nullptr) {
    m_soundPort.SetMusicEnabled(!session.options().noDraw);
  }

  int Run();

private:
  void StartupSequence();
  void RunIntro();
  // Returns true when F2 asked for a resolution change.
  bool FrameLoop();
  void RunPhase();
  void ToggleResolution();
  void DrawTitle();
  void LoadTextures();

  platform::Session& m_session;
  std::filesystem::path m_dataFolder;
  GameState m_state;
  InputState m_input;
  platform::AudioDevice m_noAudio;
  SoundMod m_soundMod;
  SoundModPort m_soundPort;
  vorla_platform::Display m_display;
  PlainBoardView m_board;
  GameContext m_ctx;
  std::unique_ptr<Autoplay> m_autoplay;
  std::shared_ptr<vorla_platform::Surface> m_title;
  vorla_platform::Surface m_caption;
  bool m_quit = false;
};

void Program::LoadTextures() {
  m_title = m_display.loadSurface(m_dataFolder / "images/Title_texture.bmp", 256, 64, true);
  if (m_display.drawing()) {
    const vorla_platform::SurfaceFont font(m_dataFolder / "fonts/DejaVuSans-Bold.ttf", 13);
    m_caption = font.render("vorla " GAMES_VERSION, {200, 210, 255});
  }
}

void Program::StartupSequence() {
  GameState& s = m_state;
  OpenDataFiles(s, m_dataFolder);
  m_display.setSize(s.ScreenWidth, s.ScreenHeight);
  m_session.setLogicalSize(s.ScreenWidth, s.ScreenHeight);
  ReadConfig(s, m_dataFolder);
  LoadTextures();
  m_board.LoadBackdrop();
  ReadComputerPlayers(s, m_dataFolder / "AI/Custom.AI");
  SetupLayout(s);
  SetupBannerSprites(s);
  if (!s.RestartingDisplay) {
    m_soundMod.MusicLoopCount = s.MusicLoopCount;
    // A --no-draw run is a simulation: the buffers keep their clock-driven
    // play state, but nothing goes to the sound card.
    LoadSounds(m_soundMod, m_dataFolder, m_session.clock(),
               m_session.options().noDraw ? m_noAudio : m_session.audio());
  }
  LoadBoard(m_ctx);
  if (!s.RestartingDisplay) {
    m_ctx.sound.PlayMusic();
    m_ctx.sound.Play(Snd_Flip);
    RunIntro();
    s.GameMode = ModeSetup;
    s.LeaveLoop = false;
  }
  s.RestartingDisplay = false;
}

void Program::DrawTitle() {
  if (!m_display.drawing() || !m_title) return;
  const int w = m_state.ScreenWidth, h = m_state.ScreenHeight;
  m_display.bltFast(w / 2 - 128, h / 2 - 32, *m_title, 0, 0, 256, 64);
  m_display.bltFast(w / 2 - m_caption.width() / 2, h / 2 + 40, m_caption, 0, 0, m_caption.width(), m_caption.height());
}

void Program::RunIntro() {
  m_state.GameMode = ModeIntro;
  for (int frame = 0; !m_state.LeaveLoop; ++frame) {
    const auto& events = m_session.beginFrame();
    if (ApplyInputEvents(m_ctx, events)) m_quit = true;
    m_display.beginFrame();
    m_display.clear({16, 24, 64});
    DrawTitle();
    UpdateMouse(m_ctx);
    StepCursorFrame(m_ctx);
    if (frame + 1 >= kIntroFrames || m_input.LeftDown() || m_autoplay) m_state.LeaveLoop = true;
    const bool last = m_quit || m_session.finished();
    m_session.endFrame(last);
    if (last || m_session.finished()) {
      m_quit = true;
      return;
    }
  }
}

void Program::RunPhase() {
  GameState& s = m_state;
  switch (s.GameMode) {
  case ModePlaying:
    UpdateMouse(m_ctx);
    FindHoverCell(s, m_input.MouseX, m_input.MouseY);
    m_board.Draw();
    RunTurnLogic(m_ctx);
    if (s.GameMode == ModePlaying) RunWeaponBar(m_ctx);
    if (s.TurnFlags & TurnFlag::ViewFollow) {
      const PlayerRecord& p = s.Players[static_cast<size_t>(s.CurrentPlayer)];
      FollowView(m_ctx, s.ViewFocus, {p.ViewX, p.ViewY, 0.0f});
    }
    break;
  case ModeBoardIntro:
    UpdateMouse(m_ctx);
    RunBoardIntro(m_ctx);
    m_board.Draw();
    break;
  case ModeSetup:
    RunSetupScreen(m_ctx);
    m_board.Draw();
    DrawTitle();
    UpdateMouse(m_ctx);
    s.FadeInPending = false;
    break;
  case ModeResults:
    if (s.StatsPending) CollectStatistics(m_ctx);
    DrawTitle();
    break;
  default:
    break;
  }
  StepCursorFrame(m_ctx);
}

bool Program::FrameLoop() {
  GameState& s = m_state;
  while (!m_quit) {
    const auto& events = m_session.beginFrame();
    if (ApplyInputEvents(m_ctx, events)) s.LeaveLoop = true;
    m_display.beginFrame();
    m_display.clear({10, 12, 30});
    if (s.GameMode == ModeSetup && s.RestartingDisplay) {
      m_session.endFrame();
      return true;
    }
    RunPhase();
    if (m_autoplay && m_autoplay->Step(m_ctx)) s.LeaveLoop = true;
    const bool last = s.LeaveLoop || m_session.finished();
    m_session.endFrame(last);
    if (last || m_session.finished()) m_quit = true;
  }
  return false;
}

void Program::ToggleResolution() {
  const bool small = m_state.ScreenWidth == 800;
  m_state.ScreenWidth = small ? 1024 : 800;
  m_state.ScreenHeight = small ? 768 : 600;
  m_board.Release();
  m_title.reset();
  m_caption = vorla_platform::Surface();
}

int Program::Run() {
  try {
    StartupSequence();
    while (!m_quit && FrameLoop()) {
      ToggleResolution();
      StartupSequence();
    }
  } catch (const DataFileError& e) {
    std::cerr << "vorla: " << e.what() << "\n";
    return 2;
  } catch (const std::runtime_error& e) {
    std::cerr << "vorla: " << e.what() << "\n";
    return 2;
  }
  StopSounds(m_soundMod);
  if (m_autoplay) m_autoplay->PrintSummary();
  return m_session.writeDump(DumpGameState(m_state)) ? 0 : 1;
}

} // namespace

int Main(platform::Session& session, const std::filesystem::path& dataFolder, const LaunchOptions& launch) {
  Program program(session, dataFolder, launch);
  return program.Run();
}

} // namespace vorla
