/*
 * Paints pictures in software into an 8-bit RGBA image. Shapes and text work out a coverage per
 * pixel and pass it to blend, which lays colour over what is there, while glow uses add to
 * brighten it; both drop pixels outside the image, so shapes may overhang its edges. Each call
 * works on the bytes left by earlier ones, so painting order matters. The noise functions keep no
 * state.
 */
#include "content/common/canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {
// Rounds to nearest and saturates: 0.5 becomes 128, and an overlit 1.1 becomes 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// Hashes a grid point to a repeatable value from 0 to 1, both included. Negative coordinates wrap
// in the unsigned cast, which is well defined.
float lattice(int x, int y, uint32_t seed) {
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x27d4eb2dU) ^ (static_cast<uint32_t>(y) * 0x165667b1U);
  h ^= h >> 15;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return (h & 0xffffff) / float(0xffffff);
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Starts SDL_ttf on first use. The caller owns the returned font and must close it.
TTF_Font* openFont(const std::filesystem::path& fontFile, int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
  if (!font) throw std::runtime_error(fontFile.string() + ": " + TTF_GetError());
  return font;
}

// Even-odd rule: each edge crossed to the right of (x, y) flips the answer, so overlaps in a
// self-crossing outline can become holes.
bool insidePolygon(const std::vector<Point>& points, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point a = points[i], b = points[j];
    // The first test rejects horizontal edges, which keeps the division from hitting zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
} // namespace

float valueNoise(float x, float y, uint32_t seed) {
  // Floor keeps the fractions in 0..1 for negative input: x = -0.25 lies in cell -1 with fraction
  // 0.75.
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = smooth(x - ix), fy = smooth(y - iy);
  const float top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * fx;
  const float bottom = lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Divides by the weights used to stay in 0..1: three octaves weigh 1 + 0.5 + 0.25 = 1.75. With no
// octaves the result is 0.
float fractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + i * 977) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
  }
  return total > 0 ? sum / total : 0;
}

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height, Rgba fill) {
  m_image.width = width;
  m_image.height = height;
  m_image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = m_image.at(x, y);
      p[0] = toByte(fill.r);
      p[1] = toByte(fill.g);
      p[2] = toByte(fill.b);
      p[3] = toByte(fill.a);
    }
}

void Canvas::blend(int x, int y, Rgba c, float amount) {
  if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height) return;
  const float t = std::clamp(amount * c.a, 0.0f, 1.0f);
  uint8_t* p = m_image.at(x, y);
  p[0] = toByte(p[0] / 255.0f * (1 - t) + c.r * t);
  p[1] = toByte(p[1] / 255.0f * (1 - t) + c.g * t);
  p[2] = toByte(p[2] / 255.0f * (1 - t) + c.b * t);
  // Alpha keeps the larger value and never falls. White at half coverage on a transparent black
  // pixel leaves 128 in all four channels.
  p[3] = toByte(std::max(p[3] / 255.0f, t));
}

void Canvas::verticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < m_image.height; ++y) {
    // Guards against a division by zero when the picture is one row high.
    const Rgba c = mix(top, bottom, m_image.height > 1 ? float(y) / (m_image.height - 1) : 0.0f);
    for (int x = 0; x < m_image.width; ++x) blend(x, y, c, 1.0f);
  }
}

// Treats each pixel as a point on a unit sphere, shaded by its normal. The alpha of colour is
// ignored, and radius must be above zero.
void Canvas::ball(float cx, float cy, float radius, Rgba colour) {
  const int x0 = int(std::floor(cx - radius - 1)), x1 = int(std::ceil(cx + radius + 1));
  const int y0 = int(std::floor(cy - radius - 1)), y1 = int(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Depth inside the rim in pixels, so the edge is one pixel soft: at radius 10, d = 0.95
      // covers half.
      const float coverage = std::clamp((1.0f - d) * radius, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const float nz = std::sqrt(std::max(0.0f, 1.0f - d * d));
      // Light from the upper left and towards the viewer.
      const float diffuse = std::clamp(-0.45f * dx - 0.55f * dy + 0.70f * nz, 0.0f, 1.0f);
      const float hx = dx + 0.38f, hy = dy + 0.42f;
      const float highlight = std::exp(-(hx * hx + hy * hy) * 18.0f);
      Rgba c{colour.r * (0.25f + 0.85f * diffuse), colour.g * (0.25f + 0.85f * diffuse),
             colour.b * (0.25f + 0.85f * diffuse), 1};
      c = mix(c, {1, 1, 1, 1}, std::clamp(highlight, 0.0f, 1.0f) * 0.85f);
      blend(x, y, c, coverage);
    }
}

void Canvas::add(int x, int y, Rgba c, float amount) {
  if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height || amount <= 0) return;
  uint8_t* p = m_image.at(x, y);
  const float t = amount * c.a;
  p[0] = toByte(p[0] / 255.0f + c.r * t);
  p[1] = toByte(p[1] / 255.0f + c.g * t);
  p[2] = toByte(p[2] / 255.0f + c.b * t);
  // Light that rounds away to black stays see-through on a keyed picture.
  p[3] = std::max({p[3], p[0], p[1], p[2]});
}

void Canvas::fillPolygon(const std::vector<Point>& points, Rgba colour, float amount) {
  if (points.size() < 3) return;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y)
    for (int x = int(std::floor(minX)); x <= int(std::ceil(maxX)); ++x) {
      int hits = 0;
      // An edge pixel with 8 of its 16 samples inside blends at half of amount.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += insidePolygon(points, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      if (hits) blend(x, y, colour, amount * hits / 16.0f);
    }
}

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float radius, Rgba top, Rgba bottom) {
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Distance outside the rounded outline (negative inside).
      const float qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius), 0.0f);
      const float qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius), 0.0f);
      // Only beyond a corner's centre are qx and qy both above zero, so the length curves there
      // and stays straight along the sides.
      const float outside = std::sqrt(qx * qx + qy * qy) - radius;
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (coverage > 0) blend(x, y, mix(top, bottom, (py - y0) / std::max(1.0f, y1 - y0)), coverage);
    }
}

void Canvas::glow(float cx, float cy, float radius, Rgba colour, float strength) {
  for (int y = int(cy - radius * 2); y <= int(cy + radius * 2); ++y)
    for (int x = int(cx - radius * 2); x <= int(cx + radius * 2); ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d2 = dx * dx + dy * dy;
      // The last factor brings the light to zero at two radii, where the loop ends, so no rim
      // shows.
      if (d2 < 4) add(x, y, colour, strength * std::exp(-d2 * 2.5f) * (1 - d2 / 4));
    }
}

void Canvas::shadow(float cx, float cy, float radius, float darkness) {
  for (int y = int(cy - radius); y <= int(cy + radius); ++y)
    for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Half the darkness remains at half the radius, and none at the rim.
      if (d < 1) blend(x, y, {0, 0, 0, 1}, darkness * (1 - smooth(d)));
    }
}

// Replaces all four channels, alpha included, instead of blending.
void Canvas::paste(const Canvas& other, int x, int y) {
  for (int sy = 0; sy < other.height(); ++sy)
    for (int sx = 0; sx < other.width(); ++sx) {
      if (x + sx < 0 || y + sy < 0 || x + sx >= width() || y + sy >= height()) continue;
      std::copy_n(other.m_image.at(sx, sy), 4, m_image.at(x + sx, y + sy));
    }
}

int Canvas::textWidth(const std::filesystem::path& fontFile, int pixelSize, const std::string& text) {
  TTF_Font* font = openFont(fontFile, pixelSize);
  int w = 0, h = 0;
  const int status = TTF_SizeUTF8(font, text.c_str(), &w, &h);
  // Closed before the check so that a throw does not leak the font.
  TTF_CloseFont(font);
  if (status != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  return w;
}

// Adds half the measured width because text subtracts it again when centring.
void Canvas::textLeft(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float left,
                      float top, Rgba topColour, Rgba bottomColour) {
  this->text(fontFile, pixelSize, text, left + textWidth(fontFile, pixelSize, text) / 2.0f, top, topColour,
             bottomColour);
}

void Canvas::text(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float cx, float top,
                  Rgba topColour, Rgba bottomColour) {
  if (text.empty()) return;
  TTF_Font* font = openFont(fontFile, pixelSize);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!rendered) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  // Puts the bytes in R, G, B, A order on a little-endian machine, so coverageAt finds alpha at
  // offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) throw std::runtime_error(SDL_GetError());
  const int left = int(std::lround(cx - rgba->w / 2.0f));
  const int topY = int(std::lround(top));
  auto coverageAt = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) return 0.0f;
    return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] / 255.0f;
  };
  const int outline = std::max(1, pixelSize / 16);
  for (int y = -outline; y < rgba->h + outline; ++y)
    for (int x = -outline; x < rgba->w + outline; ++x) {
      float around = 0;
      // Taking the strongest coverage nearby widens the letters on every side. This pass must
      // finish before the fill, or it would darken the letters.
      for (int oy = -outline; oy <= outline; ++oy)
        for (int ox = -outline; ox <= outline; ++ox) around = std::max(around, coverageAt(x + ox, y + oy));
      blend(left + x, topY + y, {0.02f, 0.02f, 0.05f, 1}, around);
    }
  for (int y = 0; y < rgba->h; ++y) {
    const Rgba fill = mix(topColour, bottomColour, float(y) / std::max(1, rgba->h - 1));
    for (int x = 0; x < rgba->w; ++x) blend(left + x, topY + y, fill, coverageAt(x, y));
  }
  SDL_FreeSurface(rgba);
}

// Call it after the last drawing step, which could bring back pure black. Pixels with alpha 0
// become exact black, the colour key, and other black ones (1, 1, 1).
void Canvas::liftDarkPixels() {
  for (size_t i = 0; i < m_image.pixels.size(); i += 4) {
    uint8_t* p = &m_image.pixels[i];
    if (p[3] == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[0] = p[1] = p[2] = 1;
  }
}

std::filesystem::path boldFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

} // namespace content
