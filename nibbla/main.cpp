// nibbla: a real-time 3D maze game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "nibbla/data_manifest.h"
#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"
#include "platform/nibbla/device.h"
#include "platform/nibbla/texture_loader.h"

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
  std::string loadError;
  const auto intro = nibbla_platform::createTextureFromFile(device, *dataFolder / "textures/intro.jpg", loadError);
  if (!intro) {
    std::cerr << kProgram << ": " << loadError << "\n";
    return 2;
  }
  struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
  };
  const ScreenVertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                {1024, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                {0, 768, 0, 1, 0xFFFFFFFF, 0, 1},
                                {1024, 768, 0, 1, 0xFFFFFFFF, 1, 1}};

  bool quit = false;
  while (!quit && !session.finished()) {
    for (const platform::InputEvent& e : session.beginFrame()) {
      if (e.type == platform::InputEvent::Type::Window && e.window == platform::InputEvent::Window::Close) quit = true;
      if (e.type == platform::InputEvent::Type::Key && e.down && e.key == 27) quit = true;
    }
    if (session.window()) device.setTarget(session.window()->viewport());
    device.beginScene();
    device.clear(nibbla_platform::ClearFlags::Target | nibbla_platform::ClearFlags::ZBuffer, 0xFF102040);
    device.setTexture(0, intro.get());
    device.setVertexFormat(nibbla_platform::Fvf::XyzRhw | nibbla_platform::Fvf::Diffuse | nibbla_platform::Fvf::Tex1);
    device.drawPrimitiveUP(nibbla_platform::PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
    device.endScene();
    device.present();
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
