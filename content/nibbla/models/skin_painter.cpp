/*
 * Paints a model's texture as a grid of 64-pixel cells, one pattern to a cell. For each pixel,
 * paint asks patternColour for the colour at that longitude and latitude, shades it, and writes
 * four bytes; the returned rectangle tells a shape which part of the image to use. All the
 * randomness comes from a hash of seed and position, so the same calls give the same image.
 * Painting an index twice overwrites the earlier cell.
 */
#include "content/nibbla/models/skin_painter.h"

#include <algorithm>
#include <cmath>

namespace models {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A small deterministic hash for scattering spots.
float hash01(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // 24 bits fit a float exactly; both 0 and 1 can come out.
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// The clamp matters because light can exceed 1, and a channel above 1 would wrap when stored as a
// byte. Alpha is left alone, which keeps Grille gaps clear.
content::Rgba scaled(content::Rgba c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// The colour of a pattern at longitude u (0..1 around) and latitude v (0 top .. 1 bottom).
content::Rgba patternColour(const CellStyle& st, float u, float v, uint32_t seed) {
  using content::mix;
  content::Rgba c = st.base;
  switch (st.pattern) {
  case Pattern::Plain: break;
  case Pattern::Spots:
    for (uint32_t k = 0; k < 9; ++k) {
      const float su = hash01(seed, k * 2), sv = 0.15f + 0.7f * hash01(seed, k * 2 + 1);
      // Distance wraps around the seam: u = 0.95 and su = 0.05 are 0.1 apart, not 0.9.
      const float du = std::min(std::fabs(u - su), 1 - std::fabs(u - su)) * 2.2f, dv = v - sv;
      const float r = 0.07f + 0.05f * hash01(seed + 7, k);
      const float d = std::sqrt(du * du + dv * dv);
      if (d < r) c = mix(c, st.accent, std::clamp((r - d) / 0.02f, 0.0f, 1.0f));
    }
    break;
  case Pattern::Stripes: {
    // A whole number of stripes makes the pattern meet itself where u = 1 joins u = 0.
    const float w = 0.5f + 0.5f * std::cos(u * kTwoPi * 6 + std::sin(v * 9) * 0.8f);
    c = mix(c, st.accent, std::clamp((w - 0.6f) * 5, 0.0f, 1.0f));
    break;
  }
  case Pattern::Rings: {
    const float w = 0.5f + 0.5f * std::cos(v * kTwoPi * 4);
    c = mix(c, st.accent, std::clamp((w - 0.55f) * 5, 0.0f, 1.0f));
    break;
  }
  case Pattern::Belly: {
    const float front = std::cos(u * kTwoPi);
    const float k = std::clamp((front - 0.1f) * 3, 0.0f, 1.0f) * std::clamp((v - 0.45f) * 6, 0.0f, 1.0f);
    c = mix(c, st.accent, k);
    break;
  }
  case Pattern::Eye:
    // Latitude is the distance from the pole, so these bands become rings: pupil, dark edge, iris,
    // white.
    if (v < 0.16f) c = {0.03f, 0.03f, 0.05f, 1};
    else if (v < 0.20f) c = mix(st.accent, {0, 0, 0, 1}, 0.4f);
    else if (v < 0.30f) c = st.accent;
    else c = st.base;
    if (v > 0.06f && v < 0.11f && std::fabs(u - 0.15f) < 0.05f) c = {1, 1, 1, 1}; // catch-light
    break;
  case Pattern::Mouth: {
    const float tooth = std::fabs(std::fmod(u * 24, 1.0f) - 0.5f) * 2; // 0 at a tooth's centre
    // Teeth are pointed: 0.32 long at the centre, 0.16 halfway out, nothing at the gaps.
    c = v < 0.32f * (1 - tooth) ? content::Rgba{0.97f, 0.95f, 0.85f, 1} : mix(st.base, st.accent, v);
    break;
  }
  case Pattern::Metal: {
    const float pu = std::fmod(u * 8, 1.0f), pv = std::fmod(v * 4, 1.0f);
    if (pu < 0.04f || pv < 0.05f) c = scaled(st.base, 0.55f);
    const float ru = pu - 0.5f, rv = pv - 0.5f;
    if (ru * ru + rv * rv < 0.012f) c = st.accent;
    break;
  }
  case Pattern::Glow: c = mix(st.accent, st.base, std::clamp(1.0f - v * 1.6f, 0.0f, 1.0f)); break;
  case Pattern::Grille: {
    const float pu = std::fmod(u * 12, 1.0f), pv = std::fmod(v * 6, 1.0f);
    const bool bar = pu < 0.28f || pv < 0.28f;
    // Gaps get alpha 0, bars stay solid.
    c = bar ? st.base : content::Rgba{st.accent.r, st.accent.g, st.accent.b, 0};
    break;
  }
  }
  return c;
}

} // namespace

SkinPainter::SkinPainter(int size) {
  m_image.width = m_image.height = size;
  m_image.pixels.assign(size_t(size) * size * 4, 255);
}

UvCell SkinPainter::cell(int index) const {
  // The image must be at least 64 wide, or this is zero and the divisions below fail.
  const int perRow = m_image.width / 64;
  return {(index % perRow) * 64, (index / perRow) * 64, 64, 64};
}

UvCell SkinPainter::paint(int index, const CellStyle& style, uint32_t seed) {
  const UvCell c = cell(index);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const float u = (x + 0.5f) / c.w, v = (y + 0.5f) / c.h;
      content::Rgba colour = patternColour(style, u, v, seed);
      // Light from above, a little grain so large areas do not look flat.
      const float light = 1.1f - style.shade * v + 0.05f * (hash01(seed + x, y) - 0.5f);
      // Eye and Glow skip the shading and also its clamp, so their colours must already lie
      // between 0 and 1.
      if (style.pattern != Pattern::Eye && style.pattern != Pattern::Glow) colour = scaled(colour, light);
      uint8_t* p = m_image.at(c.x + x, c.y + y);
      p[0] = uint8_t(std::lround(colour.r * 255));
      p[1] = uint8_t(std::lround(colour.g * 255));
      p[2] = uint8_t(std::lround(colour.b * 255));
      p[3] = uint8_t(std::lround(colour.a * 255));
    }
  return c;
}

} // namespace models
