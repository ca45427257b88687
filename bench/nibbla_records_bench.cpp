// Saving and loading the game through the record envelope, on disk, as the
// Save and Load buttons do. Target: at most 5 ms each on the game's thread.
// A save syncs the file and its folder, so its wall time depends on the disk
// far more than on the code (BM_SaveGame, written at once; BM_SaveGameText,
// the same save without the disk); the game hands the file to a background
// writer (BM_SaveGameInBackground: the game thread's share of a save).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "nibbla/world/saved_game.h"

namespace {

struct SaveFixture {
  SaveFixture() {
    path = std::filesystem::temp_directory_path() / ("records_bench_" + std::to_string(::getpid())) / "save.dat";
    game.level = 12;
    game.lives = 4;
    game.score = 123456;
    game.shownScore = 123000;
    nibbla::addActiveBonus(game, nibbla::kSuperSpeed, "superspeed.tga", 7.5f);
    nibbla::addActiveBonus(game, nibbla::kArmour, "armour.tga", 3.0f);
    nibbla::addActiveBonus(game, nibbla::kFastShot, "fastshoot.tga", nibbla::kUnlimitedBonus);
    nibbla::addActiveBonus(game, nibbla::kFourSides, "4_sides.tga", nibbla::kUnlimitedBonus);
  }
  ~SaveFixture() { std::filesystem::remove_all(path.parent_path()); }

  std::filesystem::path path;
  platform::Random random{5};
  nibbla::RecordFile records{nibbla::kDefaultRecordKey, random, std::cerr};
  nibbla::GameState game;
  nibbla::GameOptions options;
};

void BM_SaveGame(benchmark::State& state) {
  SaveFixture f;
  std::string error;
  for (auto _ : state)
    if (!nibbla::saveGame(f.game, f.options, f.path, f.records, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_SaveGameInBackground(benchmark::State& state) {
  SaveFixture f;
  platform::BackgroundWriter writer([&](const std::string& error) { state.SkipWithError(error.c_str()); });
  f.records.setBackgroundWriter(&writer);
  std::string error;
  for (auto _ : state) {
    nibbla::saveGame(f.game, f.options, f.path, f.records, error);
    state.PauseTiming();
    writer.flush(); // one save at a time, as a player makes them
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveGameInBackground)->Unit(benchmark::kMillisecond);

void BM_SaveGameText(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.records.encipher(nibbla::savedGameText(f.game, f.options)));
}
BENCHMARK(BM_SaveGameText)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  SaveFixture f;
  std::string error;
  if (!nibbla::saveGame(f.game, f.options, f.path, f.records, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    nibbla::GameState game;
    nibbla::GameOptions options;
    benchmark::DoNotOptimize(nibbla::loadGame(f.path, f.records, game, options));
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
