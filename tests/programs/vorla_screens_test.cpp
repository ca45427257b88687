// The real vorla program driven by scripted recordings, each run ending in a
// screenshot (build/screenshots/vorla_program_*.png) that shows one screen.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/common/image.h"
#include "platform/common/replay_file.h"
#include "tests/support/run_program.h"

namespace {
namespace fs = std::filesystem;

fs::path ScreenshotFolder() {
  const char* dir = std::getenv("SCREENSHOT_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(GAMES_BIN_DIR) / ".." / "screenshots";
}

// A recording written by hand: the pointer's path and the presses, one
// virtual 1/60 s frame after another.
class Script {
public:
  // From `frame` on the pointer rests at (x, y).
  Script& MoveTo(uint64_t frame, int x, int y) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::Mouse;
    e.x = x, e.y = y;
    return Add(frame, e);
  }
  Script& Click(uint64_t frame, int button = 1) {
    Button(frame, button, true);
    return Button(frame + 1, button, false);
  }
  Script& Button(uint64_t frame, int button, bool down) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::Button;
    e.button = button;
    e.down = down;
    return Add(frame, e);
  }
  Script& Key(uint64_t frame, int32_t key, bool down) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::Key;
    e.key = key;
    e.down = down;
    return Add(frame, e);
  }

  // Runs the program through the script for `frames` frames and returns the last picture.
  platform::Image Run(const std::string& name, uint64_t frames) const {
    const fs::path replay = fs::temp_directory_path() / (std::to_string(getpid()) + "_" + name + ".replay");
    std::ofstream out(replay);
    out << platform::formatReplayHeader("vorla", GAMES_VERSION, 5);
    for (uint64_t f = 0; f < frames; ++f) {
      platform::ReplayFrame frame{f, static_cast<double>(f) * 1000.0 / 60.0, {}};
      if (auto found = m_events.find(f); found != m_events.end()) frame.events = found->second;
      out << platform::formatReplayFrame(frame);
    }
    out.close();
    fs::create_directories(ScreenshotFolder());
    const fs::path shot = ScreenshotFolder() / ("vorla_program_" + name + ".png");
    const test_support::ProgramResult r =
        test_support::runProgram("vorla", "--headless --replay " + replay.string() + " --screenshot " + shot.string());
    fs::remove(replay);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    platform::Image image = platform::loadPng(shot, error);
    EXPECT_FALSE(image.empty()) << error;
    return image;
  }

private:
  Script& Add(uint64_t frame, platform::InputEvent e) {
    m_events[frame].push_back(std::move(e));
    return *this;
  }
  std::map<uint64_t, std::vector<platform::InputEvent>> m_events;
};

// The intro is skipped with a click (the first 301 ms ignore clicks); the
// set-up screen's fade is over about 60 frames later.
constexpr uint64_t kSkipIntro = 30;
constexpr uint64_t kSetupReady = 110;
// Begin at 800 x 600, then the fly-in and the first banner.
constexpr int kBeginX = 415, kBeginY = 50;

TEST(VorlaScreens, IntroAndSetupScreen) {
  EXPECT_EQ(Script().MoveTo(0, 400, 300).Run("intro_midflight", 80).width, 800);
  Script setup;
  setup.MoveTo(0, 400, 300).Click(kSkipIntro).MoveTo(20, 551 + 110, 30 + 60 * 2 + 20);
  EXPECT_EQ(setup.Run("setup_800_hover", kSetupReady).width, 800);
  // F2 on the set-up screen: 1024 x 768, the layout centred (the offscreen
  // window keeps its size and shows the picture scaled).
  Script large;
  large.MoveTo(0, 400, 300).Click(kSkipIntro).Key(45, SDLK_F2, true).Key(46, SDLK_F2, false)
      .MoveTo(50, 112 + 551 + 110, 84 + 30 + 60 * 2 + 20);
  large.Run("setup_1024_hover", kSetupReady + 30);
  Script arrow;
  arrow.MoveTo(0, 400, 300).Click(kSkipIntro).MoveTo(40, 28 + 18, 230 + 20);
  arrow.Run("setup_arrow_hover", kSetupReady);
  Script help;
  help.MoveTo(0, 400, 300).Click(kSkipIntro).Key(kSetupReady - 5, SDLK_F1, true);
  help.Run("setup_help", kSetupReady);
}

TEST(VorlaScreens, AGameFromBeginToStatistics) {
  Script flyIn;
  flyIn.MoveTo(0, 400, 300).Click(kSkipIntro).MoveTo(kSetupReady - 10, kBeginX, kBeginY).Click(kSetupReady);
  flyIn.Run("board_flyin", kSetupReady + 12);
  Script play = flyIn;
  play.MoveTo(kSetupReady + 5, 400, 300).Button(kSetupReady + 400, 3, true);
  play.Run("play_hover_preview", kSetupReady + 402);
  Script help = flyIn;
  help.MoveTo(kSetupReady + 5, 400, 300).Key(kSetupReady + 395, SDLK_F1, true);
  help.Run("play_help", kSetupReady + 400);
  Script stats = flyIn;
  stats.Key(kSetupReady + 395, SDLK_F3, true).Key(kSetupReady + 396, SDLK_F3, false);
  stats.Run("statistics", kSetupReady + 400);
}

} // namespace
