/*
 * Gives render tests a hidden window with a display and layer set up on it, plus helpers to start
 * a frame, read it back and compare pixels. A test calls beginFrame, draws, then calls shot, which
 * also saves the image under the given name.
 */
#pragma once
// A headless 800 x 600 window with the render layer on it, and small
// pictures built in memory.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/headless_gl.h"
#include "vorla/render/frame.h"
#include "vorla/render/render_layer.h"

namespace vorla {

class RenderFixture : public ::testing::Test {
protected:
  void SetUp() override {
    window = test_support::openHeadlessWindow(800, 600);
    SetupDisplay(state, layer);
  }
  // Runs before the members are destroyed, so the window still exists while the layer lets go of
  // its resources.
  void TearDown() override { ReleaseDisplay(layer); }

  void beginFrame(vorla_platform::Colour background) {
    window->beginFrame();
    BeginFrame(layer);
    display.clear(background);
  }
  platform::Image shot(const std::string& name) {
    platform::Image image = window->readBackBuffer();
    test_support::saveScreenshot(image, name);
    return image;
  }

  std::unique_ptr<platform::GameWindow> window;
  vorla_platform::Display display{true};
  GameState state;
  // Built from display, which must therefore stay declared above it.
  RenderLayer layer{display};
};

inline platform::Image SolidImage(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  platform::Image image;
  image.width = width;
  image.height = height;
  // Four bytes per pixel in the order red, green, blue, alpha; the cast keeps the product from
  // being computed as int.
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r, image.pixels[i + 1] = g, image.pixels[i + 2] = b, image.pixels[i + 3] = 255;
  }
  return image;
}

// Alpha is not compared.
inline void ExpectPixel(const platform::Image& image, int x, int y, int r, int g, int b, int tolerance = 2) {
  SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
  const uint8_t* p = image.at(x, y);
  EXPECT_NEAR(p[0], r, tolerance);
  EXPECT_NEAR(p[1], g, tolerance);
  EXPECT_NEAR(p[2], b, tolerance);
}

} // namespace vorla
