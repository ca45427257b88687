/*
 * Checks how a picture of fixed logical size is fitted into a drawable of another shape. The first
 * test covers the arithmetic alone; the second draws in a headless window, reads pixels back and
 * maps mouse positions the other way.
 */
#include "platform/common/game_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/headless_gl.h"

namespace platform {
namespace {

TEST(Letterbox, FitsAndCentres) {
  struct Case {
    const char* name;
    int lw, lh, dw, dh;
    Rect expected;
  };
  // For 800x600 on 1920x1080 the smaller scale wins, 1.8 rather than 2.4. That gives 1440x1080,
  // and half of the 480 left over puts x at 240.
  const Case cases[] = {
      {"SameSize", 800, 600, 800, 600, {0, 0, 800, 600}},
      {"WiderScreen", 800, 600, 1920, 1080, {240, 0, 1440, 1080}},
      {"TallerScreen", 1024, 768, 1024, 1024, {0, 128, 1024, 768}},
      {"HiDpiDouble", 800, 600, 1600, 1200, {0, 0, 1600, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(letterbox(c.lw, c.lh, c.dw, c.dh), c.expected);
  }
}

TEST(GameWindow, LetterboxLeavesBlackBarsAndMapsTheMouse) {
  // An 800 wide picture in a 1000 wide drawable leaves 100 pixels on each side, so x 100 maps to 0
  // and x 899 to 799.
  auto window = test_support::openHeadlessWindow(800, 600, 1000, 600);
  window->beginFrame();
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT); // limited to the picture by the scissor
  const Image shot = window->readBackBuffer();
  test_support::saveScreenshot(shot, "platform_letterbox");
  ASSERT_EQ(shot.width, 1000);
  EXPECT_EQ(shot.at(50, 300)[2], 0);    // left bar
  EXPECT_EQ(shot.at(950, 300)[2], 0);   // right bar
  EXPECT_EQ(shot.at(500, 300)[2], 255); // the picture
  int x = 0, y = 0;
  window->toLogical(100, 0, x, y);
  EXPECT_EQ(x, 0);
  window->toLogical(899, 599, x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  window->toLogical(500, 300, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
}

} // namespace
} // namespace platform
