// Posing and skinning 20 animated monsters (five of each kind), the CPU work
// the game does for its models every frame. Target: at most 2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "nibbla/engine/mdl_model.h"

namespace {

void BM_PoseAndSkin20Monsters(benchmark::State& state) {
  nibbla::MdlFileTable files(std::string(GAMES_DATA_DIR) + "/nibbla/model");
  const char* sequences[] = {"run1", "run2", "hit1", "idle", "pain1"};
  std::vector<nibbla::MdlModel> monsters(20);
  for (size_t i = 0; i < monsters.size(); ++i) {
    monsters[i].create(files, "monster" + std::to_string(i % 4 + 1) + ".mdl", {float(i) * 70, 0, 0});
    monsters[i].setSequence(sequences[i % 5]);
    monsters[i].setFrame(float(i) * 0.37f);
  }
  size_t triangles = 0;
  for (auto _ : state) {
    for (nibbla::MdlModel& m : monsters) {
      m.advanceFrame(1.0f / 60);
      m.update(1.0f / 60);
      m.computePose();
      m.buildVertices();
      triangles += m.triangleCount();
    }
    benchmark::DoNotOptimize(monsters.front().vertices().data());
  }
  state.counters["triangles/frame"] = double(triangles) / double(state.iterations());
}
BENCHMARK(BM_PoseAndSkin20Monsters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
