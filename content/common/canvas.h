#pragma once
#include <filesystem>
#include <string>

#include "platform/common/image.h"

namespace content {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1; // 0..1
};

Rgba mix(Rgba a, Rgba b, float t);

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
  // Draws text with a vertical gradient fill and a dark outline; `cx` is the
  // text's centre, `top` its top edge. Uses the TrueType font `fontFile`.
  void text(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, float cx, float top,
            Rgba topColour, Rgba bottomColour);
  // Keeps every pixel that is not meant as the colour key at least (1, 1, 1).
  void liftDarkPixels();

private:
  platform::Image m_image;
};

// The bold face the generators letter with (fonts-dejavu-core).
std::filesystem::path boldFont();

} // namespace content
