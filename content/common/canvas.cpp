#include "content/common/canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
} // namespace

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
  p[3] = toByte(std::max(p[3] / 255.0f, t));
}

void Canvas::verticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < m_image.height; ++y) {
    const Rgba c = mix(top, bottom, m_image.height > 1 ? float(y) / (m_image.height - 1) : 0.0f);
    for (int x = 0; x < m_image.width; ++x) blend(x, y, c, 1.0f);
  }
}

void Canvas::ball(float cx, float cy, float radius, Rgba colour) {
  const int x0 = int(std::floor(cx - radius - 1)), x1 = int(std::ceil(cx + radius + 1));
  const int y0 = int(std::floor(cy - radius - 1)), y1 = int(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::sqrt(dx * dx + dy * dy);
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

void Canvas::text(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float cx, float top,
                  Rgba topColour, Rgba bottomColour) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
  if (!font) throw std::runtime_error(fontFile.string() + ": " + TTF_GetError());
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!rendered) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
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
