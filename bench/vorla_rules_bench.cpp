// The cost of one overflow wave on a crowded "HEXAGON" board (every cell
// full, so all of them explode), and of a quiet wave that ends a chain.
#include <benchmark/benchmark.h>

#include "vorla/rules/board_setup.h"
#include "vorla/rules/chain_reaction.h"

namespace {

using namespace vorla;

struct WaveBoard {
  explicit WaveBoard(bool full) {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
    LoadBoard(ctx);
    for (int c = 1; c <= kCellCount; ++c) {
      CellRecord& cell = s.Cells[c];
      if (!cell.Exists) continue;
      cell.Owner = 1 + c % 4;
      cell.Balls = full ? cell.Capacity : 1;
    }
    s.CurrentPlayer = 1;
    s.Round = 5;
    for (int p = 1; p <= 4; ++p) s.Players[static_cast<size_t>(p)].Alive = true;
  }
  GameState s;
  InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random{1};
  SilentSound sound;
  DrawHooks draw;
  GameContext ctx{s, input, clock, random, sound, draw, nullptr};
};

void OverflowWaveAllCellsExplode(benchmark::State& state) {
  WaveBoard board(true);
  for (auto _ : state) {
    state.PauseTiming();
    for (int c = 1; c <= kCellCount; ++c)
      if (board.s.Cells[c].Exists) {
        board.s.Cells[c].Balls = board.s.Cells[c].Capacity;
        board.s.Cells[c].Owner = 1 + c % 4;
      }
    board.s.EliminatedPlayer = 1; // leave eliminations out of the figure
    state.ResumeTiming();
    OverflowWave(board.ctx);
  }
}
BENCHMARK(OverflowWaveAllCellsExplode);

void OverflowWaveQuiet(benchmark::State& state) {
  WaveBoard board(false);
  board.s.EliminatedPlayer = 1;
  for (auto _ : state) OverflowWave(board.ctx);
}
BENCHMARK(OverflowWaveQuiet);

} // namespace

BENCHMARK_MAIN();
