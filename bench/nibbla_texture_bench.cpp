// Loading the 81 effect frames the game preloads (JPEG decode, mip chain,
// GL upload) into a fresh effect cache. Uses the generated frames when the
// data folder has them, else makes 256 x 256 stand-ins once.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "content/common/image_encoders.h"
#include "nibbla/engine/texture_cache.h"
#include "tests/support/headless_gl.h"

namespace {

namespace fs = std::filesystem;

// A data folder holding every preloaded frame.
fs::path frameFolder() {
  const fs::path built = fs::path("data/nibbla");
  const auto& names = nibbla::preloadFrameNames();
  if (std::all_of(names.begin(), names.end(), [&](const std::string& n) { return fs::exists(built / "textures" / n); }))
    return built;
  const fs::path scratch = fs::temp_directory_path() / "nibbla_texture_bench";
  fs::create_directories(scratch / "textures");
  platform::Image frame;
  frame.width = frame.height = 256;
  for (size_t i = 0; i < names.size(); ++i) {
    const fs::path path = scratch / "textures" / names[i];
    if (fs::exists(path)) continue;
    frame.pixels.clear();
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int d = (x - 128) * (x - 128) + (y - 128) * (y - 128);
        const uint8_t glow = static_cast<uint8_t>(d < 16384 ? 255 - d / 64 : 0);
        frame.pixels.insert(frame.pixels.end(), {glow, static_cast<uint8_t>(glow * (i % 7) / 7), uint8_t(x ^ y), 255});
      }
    std::ofstream(path, std::ios::binary) << content::encodeJpeg(frame, 85);
  }
  return scratch;
}

void PreloadEffectFrames(benchmark::State& state) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  const nibbla_platform::Device device(true);
  nibbla::TextureCache effects(500, "textures", {frameFolder(), {}});
  for (auto _ : state) {
    effects.releaseAll();
    nibbla::preloadFrames(effects, device);
    glFinish();
  }
  state.counters["frames"] = static_cast<double>(effects.count());
}
BENCHMARK(PreloadEffectFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
