// The floor of every vorla frame at 1024 x 768 headless: clear, the backdrop
// sphere (drawn twice), and one full-screen copy of the board window.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "tests/support/headless_gl.h"
#include "vorla/render/backdrop_sphere.h"
#include "vorla/render/render_layer.h"

namespace {

platform::Image Pattern(int width, int height) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = uint8_t((x ^ y) & 0x7F), p[3] = 255;
    }
  return image;
}

void FloorFrame(benchmark::State& bench) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  vorla_platform::Display display(true);
  vorla::RenderLayer layer(display);
  vorla::GameState state;
  state.ScreenWidth = 1024;
  state.ScreenHeight = 768;
  vorla::SetupDisplay(state, layer);
  layer.pictures.Backdrop = std::make_shared<vorla::Surface>(Pattern(256, 256), false);
  vorla::Surface board(Pattern(750, 1200), true);
  vorla::SetupBackdropScene(layer);
  uint32_t tick = 0;
  for (auto _ : bench) {
    window->beginFrame();
    vorla::BeginFrame(layer);
    display.clear({0, 0, 0});
    vorla::DrawBackdrop(layer, tick);
    vorla::BlitClipped(layer, 0, 0, 1024, 768, board, 1, {0, 200, 750, 968});
    glFinish();
    tick += 16;
  }
  vorla::ReleaseDisplay(layer);
}
BENCHMARK(FloorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
