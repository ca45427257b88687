// Backdrops wrapped round the sky sphere: two-tone nebulae with dark dust
// lanes over a sparse star field. The sphere shows about a quarter of the
// picture across the whole screen and draws it twice, the second time
// additively, so the pictures stay dark and their detail is broad; single
// pixels become soft dots ten screen pixels wide. The left and right edges
// meet on the sphere, so every field and the stars wrap round.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Rgba;

constexpr int kSize = 256;

float smoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Makes any field around 0.5 repeat every kSize pixels across: it blends the
// field with itself one width to the left, keeping the contrast where the
// two halves mix.
float wrapped(const std::function<float(float, float)>& field, float x, float y) {
  const float t = x / kSize;
  const float a = field(x, y) - 0.5f, b = field(x - kSize, y) - 0.5f;
  return 0.5f + (a * (1 - t) + b * t) / std::sqrt((1 - t) * (1 - t) + t * t);
}

// Noise pushed around by two other noises: the swirls and filaments of gas.
float warpedNoise(float x, float y, float scale, uint32_t seed) {
  const float u = x * scale, v = y * scale;
  const float qx = content::fractalNoise(u, v, seed + 1, 4);
  const float qy = content::fractalNoise(u + 5.2f, v + 1.3f, seed + 2, 4);
  return content::fractalNoise(u + 2.2f * qx, v + 2.2f * qy, seed + 3, 5);
}

struct Theme {
  Rgba deep, gas, rim, light;
  uint32_t seed;
};

Rgba addScaled(Rgba base, Rgba c, float amount) {
  return {base.r + c.r * amount, base.g + c.g * amount, base.b + c.b * amount, 1};
}

// A star as a soft dot twice as tall as wide: the sphere spreads a texel
// over twice the angle across as it does down, so it shows the star round.
void star(Canvas& c, float cx, float cy, float radius, Rgba tint, float strength) {
  const float rx = radius, ry = radius * 2;
  for (int y = int(std::floor(cy - ry * 2)); y <= int(std::ceil(cy + ry * 2)); ++y)
    for (int x = int(std::floor(cx - rx * 2)); x <= int(std::ceil(cx + rx * 2)); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      c.add(x, y, tint, strength * std::exp(-(dx * dx + dy * dy) * 1.5f));
    }
}

Canvas backdrop(const Theme& theme) {
  Canvas c(kSize, kSize, {0, 0, 0, 1});
  const uint32_t s = theme.seed * 100;
  const auto gasField = [s](float x, float y) { return warpedNoise(x, y, 1 / 70.0f, s); };
  const auto rimField = [s](float x, float y) { return warpedNoise(x, y, 1 / 45.0f, s + 10); };
  const auto dustField = [s](float x, float y) { return content::fractalNoise(x / 30.0f, y / 30.0f, s + 20, 5); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float gas = smoothStep(0.38f, 0.78f, wrapped(gasField, px, py));
      const float rim = smoothStep(0.45f, 0.8f, wrapped(rimField, px, py));
      const float dust = smoothStep(0.52f, 0.72f, wrapped(dustField, px, py));
      // Bright knots where dense gas meets the second layer.
      const float knots = std::pow(gas * rim, 2.0f);
      Rgba colour = theme.deep;
      colour = addScaled(colour, theme.gas, gas * 1.1f);
      colour = addScaled(colour, theme.rim, rim * (1 - gas * 0.5f) * 0.8f);
      colour = addScaled(colour, theme.light, knots * 0.55f);
      const float shade = 1 - dust * 0.7f * std::max(gas, rim);
      c.blend(x, y, {colour.r * shade, colour.g * shade, colour.b * shade, 1}, 1);
    }
  uint32_t state = theme.seed * 2654435761U + 1;
  auto next = [&state] {
    state = state * 1664525U + 1013904223U;
    return (state >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 240; ++i) {
    const float x = next() * kSize, y = next() * kSize;
    const float b = std::pow(next(), 4.0f);
    const bool warm = next() < 0.5f;
    const float tinted = next() * 0.7f;
    const Rgba tint = content::mix({1, 1, 1, 1}, warm ? Rgba{1, 0.8f, 0.55f, 1} : Rgba{0.6f, 0.75f, 1, 1}, tinted);
    // Drawn a width to each side as well, so stars on the seam wrap round.
    for (const float shift : {-float(kSize), 0.0f, float(kSize)})
      star(c, x + shift, y, 0.45f + 1.1f * b, tint, 0.35f + 0.65f * b);
  }
  return c;
}

const Theme kThemes[] = {
    {{0.03f, 0.01f, 0.07f, 1}, {0.28f, 0.08f, 0.36f, 1}, {0.08f, 0.12f, 0.36f, 1}, {1, 0.55f, 0.8f, 1}, 1},
    {{0.01f, 0.025f, 0.07f, 1}, {0.05f, 0.18f, 0.38f, 1}, {0.04f, 0.3f, 0.34f, 1}, {0.55f, 0.9f, 1, 1}, 2},
    {{0.05f, 0.012f, 0.01f, 1}, {0.32f, 0.1f, 0.03f, 1}, {0.22f, 0.04f, 0.1f, 1}, {1, 0.7f, 0.35f, 1}, 3},
    {{0.01f, 0.04f, 0.035f, 1}, {0.06f, 0.33f, 0.25f, 1}, {0.12f, 0.2f, 0.4f, 1}, {0.6f, 1, 0.8f, 1}, 4},
};

} // namespace

void paintBackdrops(const content::OutputFolder& out) {
  for (int i = 0; i < 4; ++i) save(out, "backdrop/backdrop" + std::to_string(i + 1) + ".bmp", backdrop(kThemes[i]));
}

} // namespace vorla_pictures
