#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/common/image.h"

struct SDL_Window;

namespace platform {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// Where a logical picture of logicalW x logicalH lands in a drawable of
// drawableW x drawableH: scaled as large as fits, centred, aspect kept.
Rect letterbox(int logicalW, int logicalH, int drawableW, int drawableH);

// The window icon inside a game's data folder (its content generators paint it).
inline constexpr const char* kWindowIconFile = "icons/128.png";

struct WindowConfig {
  std::string title;
  int logicalWidth = 800;
  int logicalHeight = 600;
  bool windowed = false;
  // Window size when windowed or headless; 0 means the logical size.
  int windowWidth = 0;
  int windowHeight = 0;
};

// The SDL window and its OpenGL 2.1 compatibility context. The game draws in
// logical pixels; the window scales that picture into the drawable and
// leaves black bars where the aspect differs (desktop full screen, HiDPI).
class GameWindow {
public:
  static std::unique_ptr<GameWindow> open(const WindowConfig& config, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  int logicalWidth() const { return m_logicalW; }
  int logicalHeight() const { return m_logicalH; }
  void setLogicalSize(int width, int height);

  // Clears the whole drawable to black, then limits viewport and scissor to
  // the letterboxed picture. Call at the start of every frame.
  void beginFrame();
  // The letterboxed picture in drawable pixels (bottom-left origin, as GL).
  Rect viewport() const;
  // Maps a position in window coordinates to logical pixels, clamped.
  void toLogical(int windowX, int windowY, int& logicalX, int& logicalY) const;
  // Scales relative motion in window coordinates to logical pixels.
  void toLogicalMotion(int dx, int dy, int& logicalDx, int& logicalDy) const;

  // Reads the whole back buffer (call before swap).
  Image readBackBuffer() const;
  // Shows the frame; offscreen, where nothing is shown, first waits until
  // the frame is drawn.
  void swap();
  bool vsync() const { return m_vsync; }
  int refreshRate() const;
  SDL_Window* sdlWindow() const { return m_window; }
  // Shows the PNG `file` as the window's icon (task bar, window list). A
  // missing file is no error: the window keeps the desktop's default icon.
  // Returns whether the icon was set; an unreadable file says why in `error`.
  bool setIcon(const std::filesystem::path& file, std::string& error);

private:
  GameWindow() = default;
  void drawableSize(int& w, int& h) const;

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  int m_logicalW = 0, m_logicalH = 0;
  bool m_vsync = false;
  bool m_offscreen = false;
  bool m_followsLogicalSize = false;
};

} // namespace platform
