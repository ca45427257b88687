// nibbla: a real-time 3D maze game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "nibbla/data_manifest.h"
#include "nibbla/engine/screen_picture.h"
#include "nibbla/engine/texture_cache.h"
#include "nibbla/shell/app_shell.h"
#include "platform/common/command_line.h"
#include "platform/common/paths.h"
#include "platform/common/session.h"

namespace {

constexpr const char* kProgram = "nibbla";

// The game's application on the shell. Until the maze game arrives it shows
// the intro picture; it already runs full screen like the game unless a
// window is asked for (or the run is headless).
class GameApp final : public nibbla::AppShell {
public:
  GameApp(platform::Session& session, const nibbla::MediaFolders& folders)
      : AppShell(session, nibbla_platform::createSdlDirect3D()), m_textures(folders) {
    m_windowTitle = "Nibbla";
    m_useDepthBuffer = true;
    m_showCursorWhenFullscreen = false;
  }

  nibbla::Status restoreDeviceResources() override {
    const auto& options = session().options();
    if (windowed() && !options.windowed && !options.headless && session().window()) return toggleFullScreen();
    m_textures.releaseAll();
    m_intro.setup(500, 0.5f, 375, 500, 375, "intro.jpg", 255, 255, 255, 255, {}, m_textures.pictures, *device());
    return nibbla::kOk;
  }

  nibbla::Status destroyDeviceResources() override {
    m_textures.releaseAll();
    return nibbla::kOk;
  }

  nibbla::Status drawFrame() override {
    nibbla_platform::Device& d = *device();
    d.beginScene();
    d.clear(nibbla_platform::ClearFlags::Target | nibbla_platform::ClearFlags::ZBuffer, 0xFF000000);
    m_intro.draw(d, m_textures.pictures, static_cast<float>(backBufferWidth()) * 0.001f);
    d.endScene();
    return nibbla::kOk;
  }

  nlohmann::json dump() const {
    return {{"appTime", appTime()}, {"windowed", windowed()}, {"frameMoving", frameMoving()},
            {"backBuffer", {backBufferWidth(), backBufferHeight()}}};
  }

private:
  nibbla::TextureCaches m_textures;
  nibbla::ScreenPicture m_intro;
};

int runGame(const platform::CommonOptions& options, const std::string& mediaOption) {
  std::string error;
  const auto dataFolder = platform::findDataFolder(kProgram, options.dataDir, nibbla::kDataMarkerFile, error);
  if (!dataFolder) {
    std::cerr << kProgram << ": " << error << "\n";
    return 2;
  }

  platform::Session session({kProgram, GAMES_VERSION, 1024, 768, 60}, options);
  if (auto failed = session.start()) return *failed;
  if (platform::GameWindow* window = session.window();
      window && !window->setIcon(*dataFolder / platform::kWindowIconFile, error) && !error.empty())
    std::cerr << kProgram << ": " << error << "\n";

  GameApp app(session, {*dataFolder, nibbla::mediaFolderSetting(mediaOption)});
  if (app.createApp() < 0) return 0;
  const int exitCode = app.runLoop();
  session.writeDump(app.dump());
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
  if (auto exitCode = platform::parseCommandLine(app, options, argc, argv)) return *exitCode;
  return runGame(options, media);
}
