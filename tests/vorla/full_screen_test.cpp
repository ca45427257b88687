// Full screen on an X server without a window manager (kiosks, gamescope):
// the game's picture must fill the screen's height with black bars at the
// sides, not show a corner of a picture laid out for a bigger window. The
// screen is read from the X server's own frame buffer, so this is what a
// player would see.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/common/image.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

constexpr int kScreenW = 1280, kScreenH = 720;

// A program of the test's own, ended when the test is done with it: the
// test reads the screen as soon as the picture is up, not after every frame.
class ChildProcess {
public:
  // Runs `argv` with `environment` added and its output to /dev/null; ends
  // it with `stopSignal`.
  ChildProcess(std::vector<std::string> argv, std::vector<std::string> environment, int stopSignal)
      : m_stopSignal(stopSignal) {
    m_pid = fork();
    if (m_pid != 0) return;
    for (std::string& entry : environment) putenv(entry.data());
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~ChildProcess() {
    if (m_pid <= 0) return;
    kill(m_pid, m_stopSignal);
    waitpid(m_pid, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

private:
  pid_t m_pid = -1;
  int m_stopSignal;
};

// An X server of the test's own (black root window), on the display number it picks itself.
class VirtualXServer {
public:
  explicit VirtualXServer(const fs::path& frameBufferDir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
    m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size,
                                              "-nolisten", "tcp", "-br", "-fbdir", frameBufferDir.string()},
                     std::vector<std::string>{}, SIGTERM);
    close(fds[1]);
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') m_display += c;
    close(fds[0]);
  }
  const std::string& display() const { return m_display; }

private:
  std::optional<ChildProcess> m_server;
  std::string m_display;
};

// The screen as Xvfb keeps it in -fbdir: an XWD file (big-endian header,
// 32-bit pixels B, G, R, unused). Empty when the file is not (yet) whole.
platform::Image ReadScreen(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto field = [&](size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  };
  platform::Image image;
  if (bytes.size() < 100) return image;
  const size_t offset = field(0) + size_t(field(19)) * 12, pitch = field(12);
  if (field(4) != kScreenW || field(5) != kScreenH || field(11) != 32 || bytes.size() < offset + pitch * kScreenH)
    return image;
  image.width = kScreenW, image.height = kScreenH;
  image.pixels.resize(size_t(kScreenW) * kScreenH * 4);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const char* p = bytes.data() + offset + pitch * y + 4 * x;
      uint8_t* out = image.at(x, y);
      out[0] = uint8_t(p[2]), out[1] = uint8_t(p[1]), out[2] = uint8_t(p[0]), out[3] = 255;
    }
  return image;
}

// Lit pixels (every other one) in columns left..right - 1, rows top..bottom - 1.
int LitPixels(const platform::Image& screen, int left, int right, int top = 0, int bottom = kScreenH) {
  int lit = 0;
  for (int y = top; y < bottom; y += 2)
    for (int x = left; x < right; x += 2) {
      const uint8_t* p = screen.at(x, y);
      lit += p[0] + p[1] + p[2] > 30 ? 1 : 0;
    }
  return lit;
}

TEST(VorlaFullScreen, WithoutAWindowManagerThePictureIsLetterboxed) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path fb = test_support::makeTempFolder("vorla_full_screen");
  {
    VirtualXServer server(fb);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // Full screen (no --windowed); 800 x 600 scales to 960 x 720 with bars of 160.
    // Killed once its picture has been read.
    const ChildProcess game({std::string(GAMES_BIN_DIR) + "/vorla", "--frames", "480", "--seed", "1"},
                            {"DISPLAY=:" + server.display(), "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"}, SIGKILL);
    // Wait for the intro's backdrop to cover the picture from top to bottom
    // (the loading texts before it are small; a frame read while it is
    // being copied in is half old).
    platform::Image screen;
    for (int i = 0; i < 150; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      screen = ReadScreen(fb / "Xvfb_screen0");
      if (!screen.empty() && LitPixels(screen, 170, 1110, 0, 200) > 5000 &&
          LitPixels(screen, 170, 1110, kScreenH - 200, kScreenH) > 5000)
        break;
    }
    ASSERT_FALSE(screen.empty());
    test_support::saveScreenshot(screen, "vorla_full_screen_no_window_manager");
    EXPECT_GT(LitPixels(screen, 900, 1110), 5000) << "the picture reaches the right of the screen";
    EXPECT_GT(LitPixels(screen, 170, 400), 5000);
    EXPECT_EQ(LitPixels(screen, 0, 156), 0) << "black bar on the left";
    EXPECT_EQ(LitPixels(screen, 1124, kScreenW), 0) << "black bar on the right";
  }
  fs::remove_all(fb);
}

} // namespace
