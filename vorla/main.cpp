// vorla: a turn-based strategy game of chain reactions on a hex board.
#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"
#include "platform/vorla/display.h"
#include "platform/vorla/surface_text.h"
#include "vorla/data_manifest.h"

namespace {

constexpr const char* kProgram = "vorla";

int runGame(const platform::CommonOptions& options) {
  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, vorla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }

  platform::Session session({kProgram, GAMES_VERSION, 800, 600, 60}, options);
  if (auto failed = session.start()) return *failed;

  vorla_platform::Display display(session.drawing());
  display.setSize(800, 600);
  std::shared_ptr<vorla_platform::Surface> title;
  std::unique_ptr<vorla_platform::SurfaceFont> font;
  vorla_platform::Surface caption;
  try {
    title = display.loadSurface(*dataFolder / "images/Title_texture.bmp", 256, 64, true);
    if (display.drawing()) {
      font = std::make_unique<vorla_platform::SurfaceFont>(*dataFolder / "fonts/DejaVuSans-Bold.ttf", 13);
      caption = font->render("vorla " GAMES_VERSION, {200, 210, 255});
    }
  } catch (const std::exception& e) {
    std::cerr << kProgram << ": " << e.what() << "\n";
    return 2;
  }

  bool quit = false;
  while (!quit && !session.finished()) {
    for (const platform::InputEvent& e : session.beginFrame()) {
      if (e.type == platform::InputEvent::Type::Window && e.window == platform::InputEvent::Window::Close) quit = true;
      if (e.type == platform::InputEvent::Type::Key && e.down && e.key == 27) quit = true;
    }
    display.beginFrame();
    display.clear({16, 24, 64});
    display.bltFast(400 - 128, 268, *title, 0, 0, 256, 64);
    display.bltFast(400 - caption.width() / 2, 340, caption, 0, 0, caption.width(), caption.height());
    session.endFrame(quit);
  }
  session.writeDump(nlohmann::json::object());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"vorla: chain reactions on a hex board, for 2 to 7 players", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + GAMES_VERSION);
  platform::CommonOptions options;
  platform::addCommonOptions(app, options);
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  return runGame(options);
}
