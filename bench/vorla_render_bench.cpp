// A vorla play frame against the floor every frame pays, at 1024 x 768 and
// 800 x 600 headless on the real data. The play frame is a four-player game
// in progress with fires burning, an Air Strike running and the pointer on
// a cell; the floor frame is clear, the backdrop sphere (drawn twice) and one
// copy of the board window, nothing else.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/render/backdrop_sphere.h"
#include "vorla/render/blit_clipped.h"
#include "vorla/render/frame.h"
#include "vorla/rules/weapon_effects.h"
#include "vorla/rules/weapons.h"

namespace {

using vorla_test::SceneFixture;

// Times each frame by the wall clock (the GPU work is Mesa's threads) and
// reports the median beside the mean.
class FrameTimes {
public:
  explicit FrameTimes(benchmark::State& bench) : m_bench(bench) {}
  ~FrameTimes() {
    if (m_ms.empty()) return;
    std::sort(m_ms.begin(), m_ms.end());
    m_bench.counters["median_ms"] = m_ms[m_ms.size() / 2];
  }
  template <typename Draw> void Time(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    m_bench.SetIterationTime(took.count());
    m_ms.push_back(took.count() * 1000.0);
  }

private:
  benchmark::State& m_bench;
  std::vector<double> m_ms;
};

// Four players with balls spread over the board, three cells burning.
void MidGame(SceneFixture& scene) {
  vorla::GameState& s = scene.state;
  for (int p = 5; p <= vorla::kMaxPlayers; ++p) vorla::SwitchSlotOff(s, p);
  for (int p = 1; p <= 4; ++p) vorla::JoinSlot(s, p, 0);
  scene.StartGame();
  // The first frames upload the pictures and compile the shaders.
  scene.Frames(10);
  glFinish();
  int fires = 0;
  for (int cell = 1; cell <= vorla::kCellCount; ++cell) {
    vorla::CellRecord& c = s.Cells[cell];
    if (!c.Exists || c.Owner != 0) continue;
    c.Owner = 1 + cell % 4;
    c.Balls = 1 + cell % 3;
    vorla::UpdateTile(s, cell);
    scene.drawing.RedrawCell(cell);
    if (fires < 3 && cell % 17 == 0) vorla::StartFire(scene.ctx, cell), ++fires;
  }
  // The middle of the board in the middle of the screen.
  const vorla::CellRecord& middle = s.Cells[vorla::CellIndex(8, 8)];
  s.View.left = static_cast<int>(middle.CentreX) - s.ScreenWidth / 2;
  s.View.top = static_cast<int>(middle.CentreY) - s.ScreenHeight / 2;
  s.View.right = s.View.left + s.ScreenWidth;
  s.View.bottom = s.View.top + s.ScreenHeight;
}

// Keeps an Air Strike running on the cell in the middle of the view.
void KeepWeaponRunning(SceneFixture& scene, int cell) {
  vorla::GameState& s = scene.state;
  if (s.TurnFlags & vorla::TurnFlag::WeaponActive) return;
  s.SelectedWeapon = vorla::WeaponAirStrike;
  s.FocusCell = cell;
  s.TurnFlags = vorla::TurnFlag::WeaponActive;
  vorla::LaunchWeapon(scene.ctx, vorla::WeaponAirStrike);
}

void PlayFrame(benchmark::State& bench) {
  SceneFixture scene(static_cast<int>(bench.range(0)));
  MidGame(scene);
  vorla::GameState& s = scene.state;
  scene.Pointer(s.ScreenWidth / 2, s.ScreenHeight / 2);
  scene.Frame();
  const int target = s.HoverCell > 0 ? s.HoverCell : s.StartCells[1];
  // What is measured, for people to look at (build/screenshots).
  for (int i = 0; i < 150; ++i) KeepWeaponRunning(scene, target), scene.Frame();
  scene.Shot("bench_play_" + std::to_string(s.ScreenWidth));
  FrameTimes times(bench);
  for (auto _ : bench) {
    KeepWeaponRunning(scene, target);
    times.Time([&] { scene.Frame(); });
  }
}

void FloorFrame(benchmark::State& bench) {
  SceneFixture scene(static_cast<int>(bench.range(0)));
  MidGame(scene);
  vorla::GameState& s = scene.state;
  vorla::RenderLayer& layer = scene.drawing.layer;
  FrameTimes times(bench);
  for (auto _ : bench) {
    times.Time([&] {
      scene.window->beginFrame();
      vorla::BeginFrame(layer);
      scene.display.clear({0, 0, 0});
      vorla::DrawBackdrop(layer, scene.clock.ticks());
      vorla::BlitClipped(layer, 0, 0, s.ScreenWidth, s.ScreenHeight, *layer.pictures.BoardSurface, 1,
                         {s.View.left, s.View.top, s.View.left + s.ScreenWidth, s.View.top + s.ScreenHeight});
      scene.window->swap();
    });
    scene.clock.advance(1000.0 / 60.0);
  }
}

// From starting the program to its first frame on screen (and its exit):
// data files, pictures, sounds, the board and one intro frame.
void StartToFirstFrame(benchmark::State& bench) {
  const std::string command = std::string(GAMES_BIN_DIR) + "/vorla --headless --frames 1 > /dev/null 2>&1";
  FrameTimes times(bench);
  for (auto _ : bench)
    times.Time([&] {
      if (std::system(command.c_str()) != 0) bench.SkipWithError("vorla --headless --frames 1 failed");
    });
}

BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(PlayFrame)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(FloorFrame)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
