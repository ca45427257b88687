/*
 * Composes the credits picture with the version text on it and shows it in a window of its own.
 * The picture is built completely before the game's window is hidden, so a missing file leaves the
 * screen as it was. After that a blocking event loop redraws the window when it is uncovered and
 * ends on the first closing event.
 */
#include "vorla/exit_window.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/vorla/surface.h"
#include "platform/vorla/surface_text.h"
#include "vorla/render/picture_copy.h"

namespace vorla {
namespace {

constexpr int kLabelPixels = 15;
constexpr int kLabelMargin = 10;

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Close and mouse events count only for this window, as the hidden game window still exists and
// may have events queued. The keys are accepted whatever window they name, and SDL_QUIT names
// none.
bool ClosesWindow(const SDL_Event& e, Uint32 windowId) {
  switch (e.type) {
  case SDL_QUIT: return true;
  case SDL_WINDOWEVENT: return e.window.windowID == windowId && e.window.event == SDL_WINDOWEVENT_CLOSE;
  case SDL_MOUSEBUTTONDOWN: return e.button.windowID == windowId;
  case SDL_KEYDOWN: {
    const SDL_Keycode key = e.key.keysym.sym;
    return key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
  }
  default: return false;
  }
}

} // namespace

platform::Image ComposeExitPicture(const std::filesystem::path& dataFolder, const std::string& version) {
  const std::filesystem::path picturePath = dataFolder / "images" / "Credits.bmp";
  std::string error;
  platform::Image picture = platform::loadBmp(picturePath, error);
  // The loader may leave the error text empty, so the path is put in to keep the message useful.
  if (picture.empty()) throw std::runtime_error(error.empty() ? picturePath.string() + ": unreadable" : error);
  picture = vorla_platform::scaleNearest(std::move(picture), kExitWindowWidth, kExitWindowHeight);
  const vorla_platform::SurfaceFont font(dataFolder / "fonts" / "DejaVuSans-Bold.ttf", kLabelPixels);
  const vorla_platform::Surface shadow = font.render(version, {20, 10, 30});
  const vorla_platform::Surface label = font.render(version, {255, 235, 160});
  // Right-aligned by the rendered size: a label 60 wide and 18 high lands at x = 450 - 60 - 10 =
  // 380 and y = 338 - 18 - 10 = 310.
  const int x = kExitWindowWidth - label.width() - kLabelMargin;
  const int y = kExitWindowHeight - label.height() - kLabelMargin;
  // The shadow goes first, one pixel right and down, so that the label covers all but its edge.
  CopyKeyedPixels(picture, shadow.pixels(), x + 1, y + 1);
  CopyKeyedPixels(picture, label.pixels(), x, y);
  return picture;
}

bool WantsExitWindow(const platform::CommonOptions& options) {
  return !options.headless && !options.noDraw && !options.autoplay && options.replayFile.empty();
}

void ShowExitWindow(const std::filesystem::path& dataFolder, platform::GameWindow* gameWindow) {
  // Must outlive the SDL surface made from it below, which uses these pixels in place without
  // copying them.
  platform::Image picture;
  try {
    picture = ComposeExitPicture(dataFolder, GAMES_VERSION);
  } catch (const std::runtime_error& e) {
    std::cerr << "vorla: no exit window: " << e.what() << "\n";
    return;
  }
  if (gameWindow) SDL_HideWindow(gameWindow->sdlWindow());
  SDL_ShowCursor(SDL_ENABLE);
  const std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
      "VORLA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kExitWindowWidth, kExitWindowHeight, SDL_WINDOW_SHOWN));
  // Image pixels are R, G, B, A bytes, the order SDL_PIXELFORMAT_RGBA32 names on any endianness.
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
      picture.pixels.data(), picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!window || !source) {
    std::cerr << "vorla: no exit window: " << SDL_GetError() << "\n";
    return;
  }
  const Uint32 windowId = SDL_GetWindowID(window.get());
  auto present = [&] {
    // Fetched for each redraw because SDL may replace the window's surface; it belongs to the
    // window and must not be freed here.
    if (SDL_Surface* screen = SDL_GetWindowSurface(window.get())) {
      SDL_BlitSurface(source.get(), nullptr, screen, nullptr);
      SDL_UpdateWindowSurface(window.get());
    }
  };
  present();
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (ClosesWindow(e, windowId)) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
  }
}

} // namespace vorla
