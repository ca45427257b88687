// nibbla: a real-time 3D maze game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "nibbla/data_manifest.h"
#include "nibbla/game_app.h"
#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"

namespace {

constexpr const char* kProgram = "nibbla";

// The data folder is looked up first, so a missing one ends the program with code 2 and a line on
// standard error before the session is started.
int runGame(const platform::CommonOptions& options, const std::string& mediaOption) {
  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, nibbla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }

  platform::Session session({kProgram, GAMES_VERSION, 1024, 768, 60}, options);
  // start() gives a value only when the program should end here, and that value becomes the exit
  // code.
  if (auto failed = session.start()) return *failed;
  // An icon that can't be set is reported but doesn't stop the game.
  if (platform::GameWindow* window = session.window();
      window && !window->setIcon(*dataFolder / platform::kWindowIconFile, error) && !error.empty())
    std::cerr << kProgram << ": " << error << "\n";

  nibbla::GameApp app(session, {*dataFolder, nibbla::mediaFolderSetting(mediaOption)});
  if (app.createApp() < 0) return 0;
  const int exitCode = app.runLoop();
  // Written only after the loop has ended. The app's final state is preferred, and app.dump()
  // stands in while that is null.
  session.writeDump(app.finalState().is_null() ? app.dump() : app.finalState());
  return exitCode;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"nibbla: a 3D maze of food, monsters, guns and traps", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + GAMES_VERSION);
  platform::CommonOptions options;
  platform::addCommonOptions(app, options);
  std::string media;
  app.add_option("--media", media, "Extra folder searched for pictures the data folder lacks (or $NIBBLA_MEDIA_DIR)")
      ->type_name("DIR");
  // The test asks whether there is a value, not whether it is non-zero, so an exit code of 0 ends
  // the program here too.
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  return runGame(options, media);
}
