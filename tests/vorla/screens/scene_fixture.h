#pragma once
// A whole vorla scene for screen tests: the real data folder, every picture,
// the painters and the rules on a headless window with the virtual clock and
// a seeded generator. Tests set the game record up, run frames exactly as the
// program does (RunPhaseFrame) and check what the screen shows. Frames that
// only lead up to the moment a test checks run undrawn, as fast-forward runs
// them: software drawing is what costs a screen test its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "platform/vorla/display.h"
#include "tests/support/headless_gl.h"
#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/game_frame.h"
#include "vorla/io/input.h"
#include "vorla/render/frame.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/data_files.h"
#include "vorla/rules/setup_screen.h"
#include "vorla/rules/turn_flow.h"

namespace vorla_test {

class SceneFixture {
public:
  // Starts up at 800 x 600 or 1024 x 768 as the program does, on the set-up screen.
  explicit SceneFixture(int width = 800, uint64_t seed = 1) : random(seed) {
    const std::filesystem::path data = std::filesystem::path(GAMES_DATA_DIR) / "vorla";
    if (width == 1024) state.ScreenWidth = 1024, state.ScreenHeight = 768;
    vorla::OpenDataFiles(state, data);
    window = test_support::openHeadlessWindow(state.ScreenWidth, state.ScreenHeight);
    drawing.OpenDisplay(data / "fonts/DejaVuSans-Bold.ttf");
    vorla::ReadConfig(state, data);
    drawing.LoadPictures(data / "images", random);
    vorla::ReadComputerPlayers(state, data / "AI/Custom.AI");
    vorla::SetupLayout(state);
    vorla::SetupBannerSprites(state);
    drawing.SetupScreens();
    vorla::LoadBoard(ctx);
    state.GameMode = vorla::ModeSetup;
  }
  ~SceneFixture() { drawing.Release(); }

  // The pointer moves to (x, y); `left` holds the left button down.
  void Pointer(int x, int y, bool left = false) {
    input.DeviceX = x, input.DeviceY = y;
    input.DeviceLeft = left;
  }
  // One frame as the program runs it, presented, then the clock moves on 1/60 s.
  void Frame() {
    // The program leaves the title screen's flash behind with the intro.
    if (state.GameMode != vorla::ModeIntro) drawing.layer.OnTitleScreen = false;
    Draw();
    window->swap();
    clock.advance(1000.0 / 60.0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // One frame as the program runs a fast-forwarded one: the rules and the
  // painters' animations step, nothing reaches the screen.
  void SkipFrame() {
    if (state.GameMode != vorla::ModeIntro) drawing.layer.OnTitleScreen = false;
    drawing.SuspendDrawing(true);
    vorla::BeginFrame(drawing.layer);
    if (state.GameMode == vorla::ModeIntro) vorla::RunIntroFrame(ctx, drawing);
    else vorla::RunPhaseFrame(ctx, drawing);
    drawing.SuspendDrawing(false);
    clock.advance(1000.0 / 60.0);
  }
  void Skip(int count) {
    for (int i = 0; i < count; ++i) SkipFrame();
  }
  // Skips frames until `ready` holds; false when it never did.
  template <typename Ready> bool SkipUntil(Ready ready, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (ready()) return true;
      SkipFrame();
    }
    return ready();
  }
  // Begins a game on the current board with the set-up screen's slots and
  // skips the fly-in and the first banner.
  void StartGame() {
    vorla::Begin(ctx);
    ASSERT_TRUE(SkipUntil(
        [&] {
          return state.GameMode == vorla::ModePlaying && state.TurnFlags != 0 &&
                 !(state.TurnFlags & vorla::TurnFlag::BannerActive) && !(state.TurnFlags & vorla::TurnFlag::ViewFollow);
        },
        2000))
        << "the game never started";
  }
  // Draws one more frame and keeps it as build/screenshots/vorla_<name>.png.
  platform::Image Shot(const std::string& name) {
    Draw();
    platform::Image image = window->readBackBuffer();
    test_support::saveScreenshot(image, "vorla_" + name);
    window->swap();
    clock.advance(1000.0 / 60.0);
    return image;
  }

private:
  void Draw() {
    window->beginFrame();
    vorla::BeginFrame(drawing.layer);
    if (state.GameMode == vorla::ModeIntro) vorla::RunIntroFrame(ctx, drawing);
    else vorla::RunPhaseFrame(ctx, drawing);
  }

public:
  vorla::GameState state;
  vorla::InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random;
  RecordingSound sound;
  std::unique_ptr<platform::GameWindow> window;
  vorla_platform::Display display{true};
  vorla::GameDrawing drawing{state, input, clock, sound, display};
  vorla::GameContext ctx{state, input, clock, random, sound, drawing, &display};
};

} // namespace vorla_test
