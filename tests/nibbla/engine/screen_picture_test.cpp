/*
 * Draws one picture in a headless window, then reads the pixels back to check where it landed, how
 * its colour tinted the texture, and that a picture never set up draws without harm.
 */
#include "nibbla/engine/screen_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>

#include "nibbla/engine/world_frame.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

namespace fs = std::filesystem;

TEST(ScreenPicture, DrawsAtItsVirtualRectangleTintedByItsColour) {
  const fs::path data = test_support::makeTempFolder("screen_picture");
  fs::create_directories(data / "textures");
  const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28, 200, 200, 200, 255};
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the cache reads the file.
  std::ofstream(data / "textures/grey.tga", std::ios::binary).write(reinterpret_cast<const char*>(tga), sizeof tga);

  // 100 x 75 pixels: the screen scale is 0.1, so the 1000 x 750 virtual screen fits.
  auto window = test_support::openHeadlessWindow(100, 75);
  nibbla_platform::Device device(true);
  device.setBackBufferSize(100, 75);
  window->beginFrame();
  device.setTarget(window->viewport());
  beginWorldFrame(device, MovingFrame());

  TextureCache pictures(100, "textures", {data, {}});
  ScreenPicture picture;
  // 500 and 375 are the centre, 250 and 150 the half sizes: 500 - 250 to 500 + 250, times 0.1,
  // gives pixels 25 to 75.
  picture.setup(500, 0.5f, 375, 250, 150, "grey.tga", 255, 128, 255, 255, {}, pictures, device);
  EXPECT_TRUE(picture.visible);
  EXPECT_EQ(pictures.count(), 1u);
  picture.draw(device, pictures, 0.1f);
  ScreenPicture hidden;
  hidden.draw(device, pictures, 0.1f); // never set up: draws nothing
  endWorldFrame(device);
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "screen_picture");

  // Spans x 25..75 and y 22.5..52.5 pixels.
  EXPECT_NEAR(image.at(50, 37)[0], 200, 2);
  // 200 * 128 / 255 is about 100.4, within the tolerance of 2.
  EXPECT_NEAR(image.at(50, 37)[1], 100, 2) << "green halved by the colour";
  EXPECT_EQ(image.at(23, 37)[0], 0);
  EXPECT_EQ(image.at(77, 37)[0], 0);
  EXPECT_EQ(image.at(50, 20)[0], 0);
  EXPECT_EQ(image.at(50, 55)[0], 0);
  // The world frame began with the depth test on, so a 0 here would mean the picture's drawing
  // left it off.
  EXPECT_EQ(device.renderState(nibbla_platform::RenderState::ZEnable), 1u) << "depth test restored";
  fs::remove_all(data);
}

} // namespace
} // namespace nibbla
