/*
 * Paints pixels from repeatable noise. An integer hash gives each lattice point a fixed value,
 * value noise blends four of them, and the fractal sums octaves of that noise. Two loops run a
 * caller's shader over the pixel centres, one filling an image and one a canvas.
 */
#include "content/nibbla/textures/paint.h"

#include <algorithm>
#include <cmath>

namespace nibbla_content {

float hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 24 bits fit a float exactly, so the largest value, 0xFFFFFF, gives exactly 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0f;
}

float tiledNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The second modulo brings negative indices into range: with period 4, index -1 becomes 3. The
  // period must be positive.
  const auto at = [&](int i, int j) { return hash01(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

float tiledFractal(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    const float f = static_cast<float>(1 << o);
    // The period doubles with the frequency, so each octave still repeats with the tile: period 4
    // becomes 8 lattice steps at twice the scale.
    sum += amplitude * tiledNoise(x * f, y * f, period << o, seed + static_cast<uint32_t>(o) * 17u);
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

namespace {
// Clamping comes before the cast, so 1.2 stores 255 rather than wrapping round.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
} // namespace

platform::Image shade(int width, int height, const std::function<content::Rgba(float u, float v)>& shader) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const content::Rgba c = shader((x + 0.5f) / width, (y + 0.5f) / height);
      uint8_t* p = image.at(x, y);
      p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
  return image;
}

content::Canvas shadeCanvas(int width, int height, const std::function<content::Rgba(float u, float v)>& shader) {
  content::Canvas canvas(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      content::Rgba c = shader((x + 0.5f) / width, (y + 0.5f) / height);
      c.a = 1;
      canvas.blend(x, y, c, 1.0f);
    }
  return canvas;
}

content::Rgba scaled(content::Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float smoothstep(float edge0, float edge1, float x) {
  // With edge0 above edge1 the ramp falls instead of rising; equal edges would divide by zero.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

} // namespace nibbla_content
