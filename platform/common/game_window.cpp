#include "platform/common/game_window.h"

#include <SDL.h>

#include "platform/common/gl_handles.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect letterbox(int logicalW, int logicalH, int drawableW, int drawableH) {
  if (logicalW <= 0 || logicalH <= 0 || drawableW <= 0 || drawableH <= 0) return {0, 0, drawableW, drawableH};
  const double scale = std::min(double(drawableW) / logicalW, double(drawableH) / logicalH);
  const int w = std::clamp(int(std::lround(logicalW * scale)), 1, drawableW);
  const int h = std::clamp(int(std::lround(logicalH * scale)), 1, drawableH);
  return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

std::unique_ptr<GameWindow> GameWindow::open(const WindowConfig& config, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  const bool offscreen = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  int w = config.windowWidth > 0 ? config.windowWidth : config.logicalWidth;
  int h = config.windowHeight > 0 ? config.windowHeight : config.logicalHeight;
  if (!config.windowed && !offscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // SDL reports the desktop's size for a full-screen window at once, but
    // the window itself keeps the size it was created with until a window
    // manager resizes it. Without one (kiosks, gamescope) the picture would
    // be laid out for the desktop and shown through a window of the logical
    // size, so create it at the desktop's size in the first place.
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      w = desktop.w;
      h = desktop.h;
    }
  } else if (!offscreen) {
    flags |= SDL_WINDOW_RESIZABLE;
  }

  std::unique_ptr<GameWindow> window(new GameWindow());
  window->m_logicalW = config.logicalWidth;
  window->m_logicalH = config.logicalHeight;
  // A window that shows the picture 1:1 grows and shrinks with it; a full
  // screen, an explicitly sized or an offscreen one (its surface keeps its
  // size) letterboxes instead.
  window->m_followsLogicalSize = config.windowed && !offscreen && config.windowWidth <= 0;
  window->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window->m_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->m_context = SDL_GL_CreateContext(window->m_window);
  if (!window->m_context) {
    error = std::string("cannot create an OpenGL 2.1 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->m_window, window->m_context);
  window->m_vsync = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
  window->m_offscreen = offscreen;
  return window;
}

GameWindow::~GameWindow() {
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
}

void GameWindow::setLogicalSize(int width, int height) {
  if (m_followsLogicalSize && (width != m_logicalW || height != m_logicalH)) SDL_SetWindowSize(m_window, width, height);
  m_logicalW = width;
  m_logicalH = height;
}

void GameWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(m_window, &w, &h); }

Rect GameWindow::viewport() const {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  return letterbox(m_logicalW, m_logicalH, dw, dh);
}

void GameWindow::beginFrame() {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Rect vp = letterbox(m_logicalW, m_logicalH, dw, dh);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  glScissor(vp.x, vp.y, vp.w, vp.h);
  glEnable(GL_SCISSOR_TEST);
}

void GameWindow::toLogical(int windowX, int windowY, int& logicalX, int& logicalY) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(m_window, &ww, &wh);
  drawableSize(dw, dh);
  const Rect vp = letterbox(m_logicalW, m_logicalH, dw, dh);
  // Window points to drawable pixels (HiDPI), then into the picture.
  const double px = ww > 0 ? windowX * double(dw) / ww : windowX;
  const double py = wh > 0 ? windowY * double(dh) / wh : windowY;
  const int top = dh - vp.y - vp.h; // viewport's top edge in top-left coordinates
  logicalX = std::clamp(int(std::floor((px - vp.x) * m_logicalW / vp.w)), 0, m_logicalW - 1);
  logicalY = std::clamp(int(std::floor((py - top) * m_logicalH / vp.h)), 0, m_logicalH - 1);
}

void GameWindow::toLogicalMotion(int dx, int dy, int& logicalDx, int& logicalDy) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(m_window, &ww, &wh);
  drawableSize(dw, dh);
  const Rect vp = letterbox(m_logicalW, m_logicalH, dw, dh);
  const double sx = ww > 0 ? double(dw) / ww * m_logicalW / vp.w : 1.0;
  const double sy = wh > 0 ? double(dh) / wh * m_logicalH / vp.h : 1.0;
  logicalDx = int(std::lround(dx * sx));
  logicalDy = int(std::lround(dy * sy));
}

Image GameWindow::readBackBuffer() const {
  Image image;
  drawableSize(image.width, image.height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  flipVertically(image);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool GameWindow::setIcon(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  Image icon = loadPng(file, error);
  if (icon.empty()) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = file.string() + ": " + SDL_GetError();
    return false;
  }
  SDL_SetWindowIcon(m_window, surface); // SDL copies the pixels
  SDL_FreeSurface(surface);
  return true;
}

void GameWindow::swap() {
  // An offscreen surface has no real swap, so nothing ever flushed Mesa's
  // queued drawing and its memory piled up frame after frame (vorla grew by
  // about a megabyte a frame). Finishing the frame here, as a real swap
  // with vsync would, keeps it flat.
  if (m_offscreen) glFinish();
  SDL_GL_SwapWindow(m_window);
}

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(m_window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

} // namespace platform
