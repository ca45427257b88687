// Starting a level's song on the game thread: GameMusic::start hands the
// file to the music worker and waits only for it to take the song into its
// table. Target: at most 50 ms per start. "AfterLevelLoad" leaves the worker
// time to open the previous song first, as a level load does; "BackToBack"
// starts songs with no pause, so a start may wait while the worker is still
// opening the one before (the first also loads the SoundFont there). Runs
// through the real FluidSynth sequencer; with ALSOFT_DRIVERS=null the
// OpenAL output is the silent device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "nibbla/audio/game_music.h"
#include "platform/common/audio_device.h"

namespace {

std::filesystem::path songPath(int number) {
  return std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "midi" / (std::to_string(number) + ".mid");
}

void startSongs(benchmark::State& state, std::chrono::milliseconds pause) {
  platform::AudioDevice audio;
  audio.open("nibbla_music_bench");
  nibbla::GameMusic music(audio, 1);
  int song = 0;
  for (auto _ : state) {
    music.start(songPath(song % nibbla::kSongCount + 1), 100);
    ++song;
    state.PauseTiming();
    std::this_thread::sleep_for(pause);
    state.ResumeTiming();
  }
  music.stop();
}

void BM_StartSong_AfterLevelLoad(benchmark::State& state) { startSongs(state, std::chrono::milliseconds(200)); }
void BM_StartSong_BackToBack(benchmark::State& state) { startSongs(state, std::chrono::milliseconds(0)); }

} // namespace

BENCHMARK(BM_StartSong_AfterLevelLoad)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartSong_BackToBack)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
