// Backdrops wrapped round the sky sphere: nebulae over star fields. The
// left and right edges meet on the sphere, so both noise and stars wrap.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Rgba;

constexpr int kSize = 256;

// Fractal noise that repeats every kSize pixels across.
float wrappedNoise(float x, float y, float scale, uint32_t seed) {
  const float a = content::fractalNoise(x * scale, y * scale, seed, 5);
  const float b = content::fractalNoise((x - kSize) * scale, y * scale, seed, 5);
  const float t = x / kSize;
  return a * (1 - t) + b * t;
}

struct Theme {
  Rgba deep, cloud, glow;
  uint32_t seed;
};

Canvas backdrop(const Theme& theme) {
  Canvas c(kSize, kSize, {0, 0, 0, 1});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float n = wrappedNoise(x + 0.5f, y + 0.5f, 1 / 40.0f, theme.seed);
      const float m = wrappedNoise(x + 0.5f, y + 0.5f, 1 / 18.0f, theme.seed + 50);
      const float cloud = std::clamp((n - 0.42f) * 2.4f, 0.0f, 1.0f);
      const float bright = std::clamp((m - 0.55f) * 3.0f, 0.0f, 1.0f) * cloud;
      Rgba colour = content::mix({0.01f, 0.01f, 0.03f, 1}, theme.deep, std::clamp(n * 1.2f, 0.0f, 1.0f));
      colour = content::mix(colour, theme.cloud, cloud * 0.8f);
      colour = content::mix(colour, theme.glow, bright * 0.7f);
      c.blend(x, y, colour, 1);
    }
  uint32_t state = theme.seed * 2654435761U + 1;
  auto next = [&state] {
    state = state * 1664525U + 1013904223U;
    return (state >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 420; ++i) {
    const int x = int(next() * kSize), y = int(next() * kSize);
    const float b = std::pow(next(), 3.0f);
    const Rgba tint =
        content::mix({1, 1, 1, 1}, next() < 0.5f ? Rgba{0.6f, 0.75f, 1, 1} : Rgba{1, 0.85f, 0.6f, 1}, 0.5f);
    c.add(x, y, tint, 0.35f + 0.65f * b);
    if (b > 0.5f)
      for (int k = -2; k <= 2; ++k) {
        c.add((x + k + kSize) % kSize, y, tint, 0.3f * b / (1 + std::abs(k)));
        c.add(x, y + k, tint, 0.3f * b / (1 + std::abs(k)));
      }
  }
  return c;
}

const Theme kThemes[] = {
    {{0.05f, 0.03f, 0.15f, 1}, {0.35f, 0.12f, 0.45f, 1}, {0.95f, 0.55f, 0.8f, 1}, 1},
    {{0.02f, 0.06f, 0.14f, 1}, {0.08f, 0.3f, 0.5f, 1}, {0.5f, 0.9f, 1, 1}, 2},
    {{0.1f, 0.03f, 0.02f, 1}, {0.5f, 0.18f, 0.06f, 1}, {1, 0.75f, 0.35f, 1}, 3},
    {{0.02f, 0.08f, 0.06f, 1}, {0.1f, 0.38f, 0.3f, 1}, {0.6f, 1, 0.75f, 1}, 4},
};

} // namespace

void paintBackdrops(const content::OutputFolder& out) {
  for (int i = 0; i < 4; ++i) save(out, "backdrop/backdrop" + std::to_string(i + 1) + ".bmp", backdrop(kThemes[i]));
}

} // namespace vorla_pictures
