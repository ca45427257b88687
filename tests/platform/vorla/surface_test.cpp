/*
 * Blits one black-and-green picture over a red background twice, with a colour key and without,
 * and reads the back buffer to see that black is skipped only in the keyed copy.
 */
#include "platform/vorla/surface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/vorla/display.h"
#include "tests/support/headless_gl.h"

namespace vorla_platform {
namespace {

TEST(Surface, ColourKeyedTexelShowsWhatIsUnderneath) {
  auto window = test_support::openHeadlessWindow(800, 600);
  window->beginFrame();
  Display display(true);
  display.beginFrame();
  display.clear({200, 0, 0});

  platform::Image pixels;
  pixels.width = 2;
  pixels.height = 1;
  pixels.pixels = {0, 0, 0, 255, /* keyed */ 0, 255, 0, 255 /* green */};
  Surface keyed(pixels, true);
  Surface plain(pixels, false);
  display.bltFast(100, 100, keyed, 0, 0, 2, 1);
  display.bltFast(100, 200, plain, 0, 0, 2, 1);

  const platform::Image shot = window->readBackBuffer();
  test_support::saveScreenshot(shot, "vorla_colour_key");
  const uint8_t* underKey = shot.at(100, 100);
  EXPECT_EQ(underKey[0], 200); // the red background shows through
  EXPECT_EQ(underKey[1], 0);
  EXPECT_EQ(shot.at(101, 100)[1], 255);  // the opaque texel is drawn
  // The background here is red 200 too, so a red value of 0 proves the black texel was drawn, not
  // skipped.
  EXPECT_EQ(shot.at(100, 200)[0], 0);    // without a key, black is black
  EXPECT_EQ(shot.at(101, 200)[1], 255);
}

} // namespace
} // namespace vorla_platform
