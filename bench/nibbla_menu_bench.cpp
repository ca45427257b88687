// nibbla's main menu frame headless at 1024 x 768 (the page's update,
// background, eight text buttons and the pointer) against a frame that only
// draws the page's background picture, alternating in the same run. Figures
// are medians of single frames, with the ratio of the two. With the menu art missing from the data, a
// generated 1024 x 768 background and pointer stand in.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "nibbla/engine/world_frame.h"
#include "nibbla/ui/menu_screens.h"
#include "platform/common/image.h"
#include "tests/support/headless_gl.h"

namespace {

using namespace nibbla_platform;
using namespace nibbla;

constexpr int kWidth = 1024, kHeight = 768, kFrames = 200;

// The data folder, or a stand-in with a background and pointer of our own
// when the data has no menu art yet.
MediaFolders menuFolders() {
  const std::filesystem::path data = std::string(GAMES_DATA_DIR) + "/nibbla";
  if (std::filesystem::exists(data / "int" / "main_background.int")) return {data, data / "textures"};
  const auto folder = std::filesystem::temp_directory_path() / "nibbla_menu_bench";
  std::filesystem::create_directories(folder / "int");
  std::ofstream(folder / "int" / "main_background.int") << "onFree back.png";
  std::ofstream(folder / "int" / "arrow.int") << "onFree arrow.png";
  auto picture = [&](const char* name, int w, int h) {
    platform::Image image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = image.at(x, y);
        p[0] = uint8_t(x * 255 / w);
        p[1] = uint8_t(y * 255 / h);
        p[2] = 128;
        p[3] = uint8_t(x + y < w ? 255 : 0);
      }
    std::string error;
    platform::writePng(folder / "int" / name, image, error);
  };
  picture("back.png", 1024, 768);
  picture("arrow.png", 64, 64);
  return {folder, data / "textures"}; // the font from the generated textures
}

class NoGame final : public MenuActions {
public:
  void resumePlay() override {}
  void startNewGame() override {}
  void continueGame() override {}
  void loadGame() override {}
  bool saveGame() override { return false; }
  std::vector<TableEntry> readTable() override { return {}; }
  bool qualifiesForTable(long) override { return false; }
  void addToTable(const std::string&, long) override {}
  GameOptions& options() override { return m_options; }
  void saveOptions() override {}
  void applyBrightness(int) override {}
  void startMusic() override {}
  void stopMusic() override {}
  void setMusicVolume(int) override {}
  void playSound(const std::string&, int) override {}
  bool isSoundBusy(const std::string&) const override { return false; }
  void quit() override {}

private:
  GameOptions m_options;
};

struct MenuScene {
  std::unique_ptr<platform::GameWindow> window = test_support::openHeadlessWindow(kWidth, kHeight);
  Device device{true};
  MediaFolders folders = menuFolders();
  TextureCaches textures{folders};
  BitmapFont font;
  GameState game;
  NoGame actions;
  MenuScreens menus{game, actions};
  HeldKeys keys;

  MenuScene() {
    device.setBackBufferSize(kWidth, kHeight);
    std::string error;
    font.load("font.tga", 16, 7, 32.0f, 36.571f, device, folders, error);
    font.loadWidths("font_size.dat", folders, error);
    game.hudScaleX = game.hudScaleY = kWidth * 0.001f;
    game.gameRunning = true;
    menus.setup({&textures.widgets, &device, folders}, font);
    menus.openMainMenu();
  }
};

double median(std::vector<double> ms) {
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

// One whole headless frame around `draw`, in milliseconds.
template <typename Draw>
double timeFrame(MenuScene& scene, Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  scene.window->beginFrame();
  scene.device.setTarget(scene.window->viewport());
  beginWorldFrame(scene.device, scene.game.camera);
  draw();
  endWorldFrame(scene.device);
  scene.device.present();
  scene.window->swap();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Background-only and menu frames alternate, so a change in the machine's
// load during the run weighs on both alike.
void MenuFrame(benchmark::State& state) {
  MenuScene scene;
  Widget& background = *scene.menus.screen(kMainScreen).pictures.front();
  const auto backgroundFrame = [&] { background.draw(scene.device, scene.game.hudScaleX); };
  const auto menuFrame = [&] {
    scene.game.cursorX = 500;
    scene.game.cursorY = 290; // over "Load": one button lit
    scene.menus.update(1.0f / 60, scene.keys);
    scene.menus.draw(scene.device);
    scene.menus.drawPointer(scene.device);
  };
  // The first frames compile the driver's shaders for each state mix.
  for (int i = 0; i < 5; ++i) {
    timeFrame(scene, backgroundFrame);
    timeFrame(scene, menuFrame);
  }
  std::vector<double> backgroundMs, menuMs;
  for (auto _ : state) {
    backgroundMs.push_back(timeFrame(scene, backgroundFrame));
    menuMs.push_back(timeFrame(scene, menuFrame));
    state.SetIterationTime(menuMs.back() / 1000.0);
  }
  state.counters["background_median_ms"] = median(backgroundMs);
  state.counters["menu_median_ms"] = median(menuMs);
  state.counters["ratio_to_background"] = median(menuMs) / median(backgroundMs);
  setenv("SCREENSHOT_DIR", GAMES_BUILD_DIR "/screenshots", 0);
  timeFrame(scene, [&] {
    menuFrame();
    test_support::saveScreenshot(scene.window->readBackBuffer(), "nibbla_menu_bench");
  });
}

} // namespace

BENCHMARK(MenuFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
