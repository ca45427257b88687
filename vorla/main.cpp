// vorla: a turn-based strategy game of chain reactions on a hex board.
#include <CLI/CLI.hpp>

#include <malloc.h>

#include <iostream>

#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"
#include "vorla/data_manifest.h"
#include "vorla/game_main.h"

namespace {

constexpr const char* kProgram = "vorla";
constexpr int kMmapThresholdBytes = 256 * 1024;

} // namespace

int main(int argc, char** argv) {
  // Sound files and their samples are read once into big blocks that are
  // freed soon after. glibc's default raises its mmap threshold past each
  // such block once it is freed, so the next ones land in the heap and stay
  // resident as holes; a fixed threshold hands every big block back.
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  CLI::App app{"vorla: chain reactions on a hex board, for 2 to 7 players", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + GAMES_VERSION);
  platform::CommonOptions options;
  platform::addCommonOptions(app, options);
  vorla::LaunchOptions launch;
  app.add_option("--games", launch.games, "with --autoplay: play N games, one line each, then a summary")
      ->check(CLI::PositiveNumber)
      ->option_text("N");
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  launch.autoplay = options.autoplay || launch.games > 0;

  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, vorla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }
  platform::Session session({kProgram, GAMES_VERSION, 800, 600, 60}, options);
  if (auto failed = session.start()) return *failed;
  if (platform::GameWindow* window = session.window();
      window && !window->setIcon(*dataFolder / platform::kWindowIconFile, error) && !error.empty())
    std::cerr << kProgram << ": " << error << "\n";
  return vorla::Main(session, *dataFolder, launch);
}
