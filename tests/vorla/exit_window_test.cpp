// The exit window's picture: the credits with the version written on it.
#include "vorla/exit_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/headless_gl.h"
#include "tests/vorla/screens/game_screens_pixels.h"

namespace vorla {
namespace {

const std::filesystem::path kData = std::filesystem::path(GAMES_DATA_DIR) / "vorla";

// The yardstick is Credits.bmp alone at the window's size, so a difference from it is something
// ComposeExitPicture drew on top. The size checks end the test early because the pixel reads below
// index both pictures by the same coordinates.
TEST(ExitWindow, TheCreditsPictureCarriesTheVersionInItsLowerRightCorner) {
  const platform::Image picture = ComposeExitPicture(kData, GAMES_VERSION);
  test_support::saveScreenshot(picture, "vorla_exit_window");
  ASSERT_EQ(picture.width, kExitWindowWidth);
  ASSERT_EQ(picture.height, kExitWindowHeight);
  const platform::Image credits = vorla_test::DataPicture("Credits.bmp", kExitWindowWidth, kExitWindowHeight);
  // Counts differing colour bytes, not pixels: a pixel changed in red, green and blue adds 3, and
  // alpha is ignored. Column x1 and row y1 are excluded.
  auto changed = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) count += picture.at(x, y)[c] != credits.at(x, y)[c];
    return count;
  };
  // More than 50 bytes can come from as few as 17 pixels (17 * 3 = 51). Rows 290 to 299 belong to
  // neither rectangle.
  EXPECT_GT(changed(300, 300, 450, 338), 50) << "the label";
  EXPECT_EQ(changed(0, 0, 450, 290), 0) << "the rest is the credits picture";
}

TEST(ExitWindow, AMissingPictureIsNamed) {
  try {
    ComposeExitPicture("/nonexistent/vorla", "1.0.0");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Credits.bmp"), std::string::npos) << e.what();
  }
}

TEST(ExitWindow, ShowsAndClosesWhenThePlayerClosesIt) {
  // SDL's video subsystem also starts the event queue, so it has to be up before the quit event is
  // pushed.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit); // the player has already clicked the close button
  ShowExitWindow(kData, nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ExitWindow, OnlyAPlayerAtARealScreenGetsIt) {
  struct Case {
    const char* name;
    void (*set)(platform::CommonOptions&);
    bool wanted;
  };
  const Case cases[] = {
      {"Plain", [](platform::CommonOptions&) {}, true},
      {"Windowed", [](platform::CommonOptions& o) { o.windowed = true; }, true},
      {"Headless", [](platform::CommonOptions& o) { o.headless = true; }, false},
      {"NoDraw", [](platform::CommonOptions& o) { o.noDraw = true; }, false},
      {"Autoplay", [](platform::CommonOptions& o) { o.autoplay = true; }, false},
      {"Replay", [](platform::CommonOptions& o) { o.replayFile = "game.replay"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh options for each case keep one flag from carrying over into the next.
    platform::CommonOptions options;
    c.set(options);
    EXPECT_EQ(WantsExitWindow(options), c.wanted);
  }
}

} // namespace
} // namespace vorla
