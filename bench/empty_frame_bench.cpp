// The cost of an empty frame at 1024 x 768 headless: clear, letterbox set-up
// and buffer swap on Mesa. Everything a game draws comes on top of this.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "tests/support/headless_gl.h"

namespace {

void EmptyFrame1024x768(benchmark::State& state) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  for (auto _ : state) {
    window->beginFrame();
    glClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window->swap();
    glFinish();
  }
}
BENCHMARK(EmptyFrame1024x768)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
