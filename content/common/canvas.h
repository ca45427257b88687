#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/image.h"

namespace content {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1; // 0..1
};

Rgba mix(Rgba a, Rgba b, float t);

struct Point {
  float x = 0, y = 0;
};

// Smooth value noise in 0..1 with a feature size of about one unit; the same
// arguments always give the same value.
float valueNoise(float x, float y, uint32_t seed);
// Sum of `octaves` layers of value noise, each twice as fine, in 0..1.
float fractalNoise(float x, float y, uint32_t seed, int octaves);

// A picture being painted, with soft-edged drawing helpers.
class Canvas {
public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 1});

  int width() const { return m_image.width; }
  int height() const { return m_image.height; }
  const platform::Image& image() const { return m_image; }

  // Blends `colour` over pixel (x, y) with coverage `amount` (0..1).
  void blend(int x, int y, Rgba colour, float amount = 1.0f);
  void verticalGradient(Rgba top, Rgba bottom);
  // A shaded ball: lit from the upper left, with a highlight.
  void ball(float cx, float cy, float radius, Rgba colour);
  // Width in pixels of `text` when drawn at `pixelSize`.
  static int textWidth(const std::filesystem::path& fontFile, int pixelSize, const std::string& text);
  // Draws text with a vertical gradient fill and a dark outline; `cx` is the
  // text's centre, `top` its top edge. Uses the TrueType font `fontFile`.
  void text(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float cx, float top,
            Rgba topColour, Rgba bottomColour);
  // Adds `colour` times `amount` to pixel (x, y): light for additive effects.
  void add(int x, int y, Rgba colour, float amount);
  // Fills a polygon with anti-aliased edges (4 x 4 samples per pixel).
  void fillPolygon(const std::vector<Point>& points, Rgba colour, float amount = 1.0f);
  // A rectangle with rounded corners, filled with a vertical gradient.
  void roundedRect(float x0, float y0, float x1, float y1, float radius, Rgba top, Rgba bottom);
  // Light with a soft falloff around (cx, cy), added to what is there.
  void glow(float cx, float cy, float radius, Rgba colour, float strength = 1.0f);
  // A soft dark spot, for shadows under balls and panels.
  void shadow(float cx, float cy, float radius, float darkness);
  // Text as `text` draws it, at a given left edge instead of a centre.
  void textLeft(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float left,
                float top, Rgba topColour, Rgba bottomColour);
  // Copies `other` into this canvas with its top-left corner at (x, y).
  void paste(const Canvas& other, int x, int y);
  // Keeps every pixel that is not meant as the colour key at least (1, 1, 1).
  void liftDarkPixels();

private:
  platform::Image m_image;
};

// The bold face the generators letter with (fonts-dejavu-core).
std::filesystem::path boldFont();

} // namespace content
