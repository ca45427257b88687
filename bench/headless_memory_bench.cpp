// Peak resident memory of each game after N autoplay frames, measured on the
// child process: headless (offscreen GL, virtual clock) and in a real window.
// A flat figure from 300 to 1500 frames means nothing piles up per frame.
// The window is the one DISPLAY names, or a fresh Xvfb through xvfb-run when
// DISPLAY is unset; with neither the windowed figures are skipped, saying why.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tests/support/run_program.h"

namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

enum class Mode { Headless, Windowed };

// The shell command that runs `program` in a window, or "" with `reason`
// set when no window can be had.
std::string windowedCommand(const std::string& program, const std::string& args, std::string& reason) {
  const std::string line = std::string(GAMES_BIN_DIR) + "/" + program + " --windowed " + args;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return "exec " + line;
  if (access(kXvfbRun, X_OK) == 0)
    // xvfb-run does not reap its X server, so its peak is the game's.
    return std::string("exec ") + kXvfbRun + " -a -s '-screen 0 1280x1024x24' " + line;
  reason = "DISPLAY is unset and xvfb-run is not installed: no window to measure in";
  return "";
}

void PeakRss(benchmark::State& state, const char* program, Mode mode) {
  const std::string args = "--autoplay --seed 1 --frames " + std::to_string(state.range(0));
  std::string command, reason;
  if (mode == Mode::Windowed) {
    command = windowedCommand(program, args, reason);
    if (command.empty()) {
      state.SkipWithError(reason.c_str());
      return;
    }
  }
  test_support::ProgramResult result;
  for (auto _ : state)
    result = mode == Mode::Headless ? test_support::runProgram(program, "--headless " + args)
                                    : test_support::runCommand(command);
  if (result.exitCode != 0) state.SkipWithError(("exit code " + std::to_string(result.exitCode)).c_str());
  state.counters["peak_rss_MB"] = double(result.peakRssKb) / 1024;
}

BENCHMARK_CAPTURE(PeakRss, vorla_headless, "vorla", Mode::Headless)
    ->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakRss, vorla_windowed, "vorla", Mode::Windowed)
    ->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakRss, nibbla_headless, "nibbla", Mode::Headless)
    ->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakRss, nibbla_windowed, "nibbla", Mode::Windowed)
    ->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
