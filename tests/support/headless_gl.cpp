/*
 * Gives drawing tests a window without a display and a place to save what they drew. Failures to
 * start SDL's video or open the window are thrown as runtime_error, so a test gets a usable window
 * or stops there.
 */
#include "tests/support/headless_gl.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test_support {

std::unique_ptr<platform::GameWindow> openHeadlessWindow(int logicalW, int logicalH, int windowW, int windowH) {
  // SDL picks its driver during initialisation, so this must come first. The 0 keeps a driver
  // already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  platform::WindowConfig config;
  config.title = "test";
  config.logicalWidth = logicalW;
  config.logicalHeight = logicalH;
  config.windowed = true;
  config.windowWidth = windowW;
  config.windowHeight = windowH;
  std::string error;
  auto window = platform::GameWindow::open(config, error);
  if (!window) throw std::runtime_error(error);
  return window;
}

void saveScreenshot(const platform::Image& image, const std::string& name) {
  // Outside ctest the pictures still go to the build tree, never the checkout.
  const char* dir = std::getenv("SCREENSHOT_DIR");
  // An empty SCREENSHOT_DIR counts as unset.
  const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir)
                                                   : std::filesystem::path(GAMES_BIN_DIR) / ".." / "screenshots";
  std::filesystem::create_directories(folder);
  std::string error;
  platform::writePng(folder / (name + ".png"), image, error, platform::PngCompression::Fast);
}

} // namespace test_support
