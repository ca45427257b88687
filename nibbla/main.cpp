// nibbla: a real-time 3D maze game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "nibbla/data_manifest.h"
#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"
#include "platform/nibbla/device.h"
#include "platform/nibbla/jpeg_image.h"

namespace {

constexpr const char* kProgram = "nibbla";

int runGame(const platform::CommonOptions& options) {
  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, nibbla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }

  platform::Session session({kProgram, GAMES_VERSION, 1024, 768, 60}, options);
  if (auto failed = session.start()) return *failed;

  nibbla_platform::Device device(session.drawing());
  device.setBackBufferSize(1024, 768);
  platform::GlTexture intro;
  if (device.drawing()) {
    const auto path = *dataFolder / "textures/intro.jpg";
    const auto bytes = platform::readFileBytes(path);
    try {
      if (!bytes) throw std::runtime_error(path.string() + ": cannot be read");
      intro = device.createTexture(nibbla_platform::decodeJpeg(*bytes, path.string()));
    } catch (const std::exception& e) {
      std::cerr << kProgram << ": " << e.what() << "\n";
      return 2;
    }
  }

  bool quit = false;
  while (!quit && !session.finished()) {
    for (const platform::InputEvent& e : session.beginFrame()) {
      if (e.type == platform::InputEvent::Type::Window && e.window == platform::InputEvent::Window::Close) quit = true;
      if (e.type == platform::InputEvent::Type::Key && e.down && e.key == 27) quit = true;
    }
    device.beginScene();
    device.clear(0xFF102040);
    device.drawScreenQuad(intro, 0, 0, 1024, 768);
    device.endScene();
    session.endFrame(quit);
  }
  session.writeDump(nlohmann::json::object());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"nibbla: a 3D maze of food, monsters, guns and traps", kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + GAMES_VERSION);
  platform::CommonOptions options;
  platform::addCommonOptions(app, options);
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  return runGame(options);
}
