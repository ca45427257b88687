// Peak resident memory of each game run headless for N frames (offscreen
// GL, virtual clock), measured on the child process. A flat figure from 300
// to 1500 frames means nothing piles up per frame. Under a real display the
// same runs without --headless give the windowed figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"

namespace {

void PeakRss(benchmark::State& state, const char* program) {
  const char* display = std::getenv("BENCH_WINDOWED");
  const std::string mode = display && *display ? "--windowed --autoplay" : "--headless --autoplay";
  const std::string args = mode + " --seed 1 --frames " + std::to_string(state.range(0));
  test_support::ProgramResult result;
  for (auto _ : state) result = test_support::runProgram(program, args);
  if (result.exitCode != 0) state.SkipWithError(("exit code " + std::to_string(result.exitCode)).c_str());
  state.counters["peak_rss_MB"] = double(result.peakRssKb) / 1024;
}

BENCHMARK_CAPTURE(PeakRss, vorla, "vorla")->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakRss, nibbla, "nibbla")->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
