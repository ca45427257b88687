// Reading level files: the name = value reader on ordinary and on hostile
// text (deep blocks, a key per few bytes, one long unclosed list), and the
// layout reader. Target: time grows linearly with the text (the BigO line
// says "N"), a few milliseconds per megabyte.
#include <benchmark/benchmark.h>

#include <string>

#include "nibbla/world/level_files.h"
#include "nibbla/world/property_file.h"

namespace {

std::string blockSections(size_t bytes) {
  std::string text;
  for (int n = 1; text.size() < bytes; ++n) {
    text += "Block";
    text += std::to_string(n);
    text += " = {\n  Xmodel = \"wall1.x\" // a wall\n  Scale = [1 1 1]\n  Pos = [0 0 0]\n  Rotate = [0 1 0 0]\n}\n";
  }
  return text;
}

// Blocks nested to the limit, then distinct short keys under the longest prefix.
std::string deepKeys(size_t bytes) {
  std::string text;
  for (int i = 0; i < nibbla::PropertyFile::kMaxDepth; ++i) text += "a = { ";
  for (int n = 0; text.size() < bytes; ++n) {
    text += 'k';
    text += std::to_string(n);
    text += "=1 ";
  }
  return text;
}

std::string unclosedList(size_t bytes) {
  std::string text = "list = { ";
  while (text.size() < bytes) text += "[1 2 3] x ";
  return text;
}

template <std::string (*Make)(size_t)> void BM_PropertyFile(benchmark::State& state) {
  const std::string text = Make(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nibbla::PropertyFile::parse(text, "bench.lev").size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PropertyFile<blockSections>)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PropertyFile<deepKeys>)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PropertyFile<unclosedList>)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LevelGrid(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 900; ++i) text += (i % 30 == 29) ? "101\n" : "1 ";
  for (auto _ : state) benchmark::DoNotOptimize(nibbla::parseLevelGrid(text, "bench.lev")[29][29]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LevelGrid)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
