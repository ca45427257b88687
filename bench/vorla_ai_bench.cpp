// The computer player's cost: one placement decision on a busy "HEXAGON"
// board in each placement style, and whole four-player games played by the
// computer with nothing drawn (the --autoplay --no-draw run), as games per
// minute of one core.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorla/rules/board_setup.h"
#include "vorla/rules/computer_player.h"

namespace {

using namespace vorla;

// A mid-game board: the four start slots plus balls scattered at random.
struct BusyBoard {
  BusyBoard() {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
    LoadBoard(ctx);
    for (int c = 1; c <= kCellCount; ++c) {
      CellRecord& cell = s.Cells[c];
      if (!cell.Exists || cell.Owner != 0 || ctx.RandomInt(1, 100) > 60) continue;
      cell.Owner = ctx.RandomInt(1, 4);
      cell.Balls = ctx.RandomInt(1, cell.Capacity - 1 > 0 ? cell.Capacity - 1 : 1);
      s.Players[static_cast<size_t>(cell.Owner)].BallsOnBoard += cell.Balls;
    }
    s.CurrentPlayer = 1;
    s.Round = 5;
    s.Players[1].AiWeights = {1, 1, 3, 1, 2, 1, 1, 1, 1};
  }

  GameState s;
  InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random{7};
  SilentSound sound;
  DrawHooks draw;
  GameContext ctx{s, input, clock, random, sound, draw};
};

void ChoosePlacementInMode(benchmark::State& state) {
  BusyBoard board;
  board.s.AiMode = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    ChoosePlacement(board.ctx);
    benchmark::DoNotOptimize(board.s.AiTargets[1].Target);
  }
}
BENCHMARK(ChoosePlacementInMode)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// Whole games through the program itself, as a tournament runs them (the
// harness seats a computer player at every start cell of the board).
void AutoplayGames(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  const std::string command = std::string(GAMES_BIN_DIR) + "/vorla --autoplay --no-draw --seed 5 --games " +
                              std::to_string(games) + " > /dev/null 2>&1";
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("vorla --autoplay failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["games_per_minute"] = 60.0 * games * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(AutoplayGames)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
