// nibbla's play frame headless: the world and HUD of the busiest level seen from
// the game's camera, against the least a frame can cost, the clear, floor and
// sky, at 1024 x 768 and 800 x 600; and 600 maze blocks drawn one mesh at a
// time against the batched walls. Figures are medians of single frames, wall
// time and the CPU time of all threads (steadier on a busy machine). The play
// and floor frames are drawn in turn in one loop, so their ratio compares
// frames drawn under the same load: measured one after the other, a machine
// that slows down between the two moved the ratio by a tenth. PlayFrame also
// prints the drawing thread's own CPU time per frame and saves a screenshot
// of what it measured. ReloadLevel times the move from one level to the next.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "nibbla/engine/world_frame.h"
#include "nibbla/world/hud.h"
#include "nibbla/world/view_frustum.h"
#include "platform/nibbla/math_helpers.h"
#include "tests/nibbla/world/maze_fixture.h"
#include "tests/support/headless_gl.h"

namespace {

using namespace nibbla_platform;
using nibbla::test::MazeScene;

struct FrameCost {
  double wallMs = 0, cpuMs = 0;
};

double medianMs(std::vector<double> ms) {
  if (ms.empty()) return 0;
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

// CPU time of the calling thread or, by default, of every thread of the
// process (the rasteriser's too): unlike the wall clock it barely moves
// when other programs share the cores.
double cpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

struct Headless {
  Headless(int width, int height) : window(test_support::openHeadlessWindow(width, height)) {
    device.setBackBufferSize(width, height);
  }
  std::unique_ptr<platform::GameWindow> window;
  Device device{true};
};

// One whole frame of `drawFrame`, finished by the driver.
template <typename Draw>
void drawFinished(Headless& h, Draw& drawFrame) {
  h.window->beginFrame();
  h.device.setTarget(h.window->viewport());
  drawFrame();
  h.device.present();
  h.window->swap();
  glFinish();
}

// Single frames of each of `draws`, in turn, one of each per iteration;
// the iteration's time is the first one's. Returns each one's medians.
template <typename... Draw>
std::vector<FrameCost> timeFramesInTurn(benchmark::State& state, Headless& h, Draw... draws) {
  // The first frames compile the driver's shaders for each state mix.
  for (int i = 0; i < 5; ++i) (drawFinished(h, draws), ...);
  std::vector<std::vector<double>> ms(sizeof...(Draw)), cpuTimes(sizeof...(Draw));
  for (auto _ : state) {
    size_t which = 0;
    const auto timeOne = [&](auto& draw) {
      const double cpuStart = cpuMs();
      const auto start = std::chrono::steady_clock::now();
      drawFinished(h, draw);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      cpuTimes[which].push_back(cpuMs() - cpuStart);
      ms[which].push_back(took.count() * 1000.0);
      if (which++ == 0) state.SetIterationTime(took.count());
    };
    (timeOne(draws), ...);
  }
  std::vector<FrameCost> costs;
  for (size_t i = 0; i < ms.size(); ++i) costs.push_back({medianMs(ms[i]), medianMs(cpuTimes[i])});
  state.counters["median_ms"] = costs[0].wallMs;
  state.counters["cpu_ms"] = costs[0].cpuMs;
  return costs;
}

void saveShot(Headless& h, const std::string& name) {
  setenv("SCREENSHOT_DIR", GAMES_BUILD_DIR "/screenshots", 0);
  test_support::saveScreenshot(h.window->readBackBuffer(), name);
}

// The median CPU time the drawing thread spends on one frame of `drawFrame`
// up to handing it over: the serial part the rasteriser's threads wait for.
template <typename Draw>
double mainThreadMs(Headless& h, Draw& drawFrame) {
  std::vector<double> ms;
  const auto timed = [&] {
    const double start = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    drawFrame();
    ms.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - start);
  };
  for (int i = 0; i < 60; ++i) drawFinished(h, timed);
  return medianMs(ms);
}

// The busiest level: the most monsters, guns and traps.
constexpr int kBusiestLevel = 30;

void PlayFrame(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  Headless h(width, height);
  MazeScene scene(h.device);
  scene.load(kBusiestLevel, h.device);
  scene.placeCamera();
  nibbla::GameState& game = scene.game;
  game.shownScore = 12340;
  game.timeLeft = 187.4f;
  game.activeBonuses.push_back({nibbla::kSuperSpeed, "fire_ball.tga", 6.5f});
  const auto play = [&] {
    for (auto& monster : game.monsters) monster->advanceFrame(1.0f / 60);
    nibbla::beginWorldFrame(h.device, game.camera);
    nibbla::drawWorld(game, scene.resources, scene.maze, h.device, scene.textures);
    nibbla::drawHud(game, scene.resources, h.device, scene.textures);
    nibbla::endWorldFrame(h.device);
  };
  const auto floor = [&] {
    nibbla::beginWorldFrame(h.device, game.camera);
    nibbla::drawFloorAndSky(game, h.device, scene.textures);
    nibbla::endWorldFrame(h.device);
  };
  const std::vector<FrameCost> costs = timeFramesInTurn(state, h, play, floor);
  state.counters["main_thread_ms"] = mainThreadMs(h, play);
  drawFinished(h, play);
  saveShot(h, "nibbla_bench_play_" + std::to_string(width));
  state.counters["floor_ms"] = costs[1].wallMs;
  state.counters["floor_cpu_ms"] = costs[1].cpuMs;
  state.counters["ratio_to_floor"] = costs[0].wallMs / costs[1].wallMs;
  state.counters["cpu_ratio_to_floor"] = costs[0].cpuMs / costs[1].cpuMs;
  state.counters["wall_draw_calls"] = double(scene.maze.lastDrawCalls());
}

// The engine's 600-block layout and view: every cell but 25 holds a block.
void Blocks600(benchmark::State& state) {
  const bool batched = state.range(0) != 0;
  Headless h(1024, 768);
  MazeScene scene(h.device);
  std::vector<std::string> rows(25, std::string(25, '#'));
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 25; ++column)
      rows[row][column] = row * 25 + column >= 600 ? ' ' : "#234"[(row + column) % 4];
  rows[24][24] = 'H';
  scene.build(rows, h.device);
  h.device.setTransform(TransformType::Projection,
                        matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
  nibbla::MovingFrame camera;
  camera.position = {840, 500, 300};
  camera.turnToward(glm::vec3(camera.forward), {840, 0, 840});
  uint64_t triangles = 0;
  timeFramesInTurn(state, h, [&] {
    nibbla::beginWorldFrame(h.device, camera);
    h.device.setRenderState(RenderState::Lighting, 1);
    h.device.setRenderState(RenderState::FogEnable, 0);
    triangles = scene.game.floor->draw(h.device);
    if (batched) {
      triangles += scene.maze.draw(h.device, nibbla::ViewFrustum::fromViewProjection(
                                                 h.device.transform(TransformType::View),
                                                 h.device.transform(TransformType::Projection)));
    } else {
      for (const auto& block : scene.game.blocks) triangles += block->draw(h.device, nibbla::MazeBatch::kMipFilter);
    }
    nibbla::endWorldFrame(h.device);
  });
  state.SetLabel(std::string(batched ? "batched" : "one mesh per block") + ", " + std::to_string(triangles) +
                 " triangles counted");
}

// From one level to the next, as the game's reload does: the level's files,
// models and meshes, the drawing resources and the wall batch.
void ReloadLevel(benchmark::State& state) {
  Headless h(1024, 768);
  int level = 1;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    MazeScene scene(h.device);
    scene.load(level, h.device);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ms.push_back(took.count() * 1000.0);
    state.SetIterationTime(took.count());
    level = level % 30 + 1;
  }
  state.counters["median_ms"] = medianMs(ms);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

constexpr int kFrames = 120;
BENCHMARK(PlayFrame)->Args({1024, 768})->Args({800, 600})->Iterations(kFrames)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(ReloadLevel)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Blocks600)->Args({0})->Args({1})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
