// vorla: a turn-based strategy game of chain reactions on a hex board.
#include <CLI/CLI.hpp>

#include <malloc.h>

#include <charconv>
#include <iostream>
#include <string>

#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"
#include "vorla/data_manifest.h"
#include "vorla/game_main.h"

namespace {

constexpr const char* kProgram = "vorla";
constexpr int kMmapThresholdBytes = 256 * 1024;
constexpr int kTrimThresholdBytes = 16 * 1024 * 1024;
// Larger than any display or GL surface this runs on.
constexpr int kLargestWindowSide = 16384;

// "WIDTHxHEIGHT" into a window size, set only when both are whole numbers
// from 1 to kLargestWindowSide.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const char* const end = text.data() + text.size();
  int w = 0, h = 0;
  const auto [x, widthError] = std::from_chars(text.data(), end, w);
  if (widthError != std::errc() || x == end || (*x != 'x' && *x != 'X')) return false;
  const auto [rest, heightError] = std::from_chars(x + 1, end, h);
  if (heightError != std::errc() || rest != end || w < 1 || h < 1 || w > kLargestWindowSide || h > kLargestWindowSide)
    return false;
  width = w;
  height = h;
  return true;
}

} // namespace

int main(int argc, char** argv) {
  // Sound files and their samples are read once into big blocks that are
  // freed soon after. glibc's default raises its mmap threshold past each
  // such block once it is freed, so the next ones land in the heap and stay
  // resident as holes; a fixed threshold hands every big block back.
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  // A fixed mmap threshold also fixes the trim threshold at 128 KiB, and the
  // GL driver frees enough at the heap's top every frame to hand pages back
  // to the kernel and fault them in again each frame (3-4 ms of system time
  // per frame). Freed memory up to this much stays for the next frame.
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  CLI::App app{"vorla: chain reactions on a hex board, for 2 to 7 players", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + GAMES_VERSION);
  platform::CommonOptions options;
  platform::addCommonOptions(app, options);
  vorla::LaunchOptions launch;
  app.add_option("--games", launch.games, "with --autoplay: play N games, one line each, then a summary")
      ->check(CLI::PositiveNumber)
      ->option_text("N");
  platform::SessionConfig config{kProgram, GAMES_VERSION, 800, 600, 60};
  app.add_option_function<std::string>(
         "--window-size",
         [&config](const std::string& text) {
           if (!ParseWindowSize(text, config.windowWidth, config.windowHeight))
             throw CLI::ValidationError("--window-size", "give the size as WIDTHxHEIGHT, e.g. 1600x1200");
         },
         "Window size in pixels, with --windowed or --headless; the picture is scaled into it (headless: smaller "
         "draws faster)")
      ->option_text("WxH");
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  launch.autoplay = options.autoplay || launch.games > 0;

  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, vorla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }
  platform::Session session(config, options);
  if (auto failed = session.start()) return *failed;
  if (platform::GameWindow* window = session.window();
      window && !window->setIcon(*dataFolder / platform::kWindowIconFile, error) && !error.empty())
    std::cerr << kProgram << ": " << error << "\n";
  return vorla::Main(session, *dataFolder, launch);
}
