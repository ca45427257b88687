// The monsters' share of a play frame: 40 monsters chasing a hero that runs
// round the maze, each frame their model step and Monster::update with its
// path searches, nothing drawn. Target: at most 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "tests/nibbla/world/world_fixture.h"

namespace {

using namespace nibbla;

constexpr float kFrame = 1.0f / 60;

// Pillars on every other cell, and two long walls with three gaps each, so
// the searches go round corners and the flanks are often walled.
void buildMaze(WorldFixture& w) {
  for (int r = 0; r < kMazeCells; ++r)
    for (int c = 0; c < kMazeCells; ++c) {
      const bool border = r == 0 || c == 0 || r == kMazeCells - 1 || c == kMazeCells - 1;
      const bool pillar = r % 2 == 0 && c % 2 == 0;
      const bool longWall = (r == 6 || r == 18) && c != 5 && c != 13 && c != 21;
      w.game.wallGrid[r][c] = border || pillar || longWall ? kSolidWall : kOpen;
    }
}

// The hero runs round the outer corridor (rows and columns 1 and 23).
glm::vec3 heroOnLap(float distance) {
  const float side = 22 * kCellSize, lap = 4 * side;
  float d = std::fmod(distance, lap);
  const float lo = kCellSize, hi = 23 * kCellSize;
  if (d < side) return {lo, 0, lo + d};
  d -= side;
  if (d < side) return {lo + d, 0, hi};
  d -= side;
  if (d < side) return {hi, 0, hi - d};
  return {hi - (d - side), 0, lo};
}

void BM_Update40Monsters(benchmark::State& state) {
  WorldFixture w;
  w.game.level = 15;
  buildMaze(w);
  w.placeHero(heroOnLap(0));
  for (int i = 0; i < 40; ++i) {
    const Cell cell{3 + 2 * (i % 10), 4 + 4 * (i / 10)}; // odd rows, even columns: open
    w.addMonster("monster" + std::to_string(i % 4 + 1) + ".mdl", cell, i % 4 + 1);
  }
  float run = 0;
  size_t replans = 0;
  const auto frame = [&] {
    run += 290 * kFrame;
    w.placeHero(heroOnLap(run));
    for (const auto& m : w.game.monsters) {
      m->advanceFrame(kFrame);
      m->update(kFrame, w.game, w.context);
      replans += m->timeSincePlan == 0.0f;
    }
    // Keep the hero standing so the monsters keep hunting.
    w.hero().health = 100;
    w.hero().pain = false;
    w.game.flashes.clear();
  };
  for (int i = 0; i < 120; ++i) frame(); // let them spread out from their starts
  replans = 0;
  for (auto _ : state) frame();
  state.counters["replans/frame"] = double(replans) / double(state.iterations());
}
BENCHMARK(BM_Update40Monsters)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossTheMaze(benchmark::State& state) {
  WorldFixture w;
  buildMaze(w);
  w.placeHero(Cell{1, 1});
  Monster& m = w.addMonster("monster1.mdl", {23, 23});
  for (auto _ : state) {
    m.findPath({1, 1}, w.game, w.context);
    benchmark::DoNotOptimize(m.path.data());
  }
  state.counters["path cells"] = double(m.path.size());
}
BENCHMARK(BM_FindPathAcrossTheMaze)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
