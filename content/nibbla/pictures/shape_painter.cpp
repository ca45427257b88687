/*
 * Shapes are closures that tell how far a point is from their edge, and they own copies of their
 * parameters, so they can be nested and kept after the call that made them. The painter asks for
 * this distance once per pixel, at the pixel centre, turns it into coverage and blends the colour
 * onto its float picture. Fills accumulate in call order, and colours become bytes only when
 * image() copies them out, which leaves the painter unchanged.
 */
#include "shape_painter.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
  // Only distances along the shorter radius are exact. For radii 13 and 19, an outline of 1.5
  // comes out 1.5 wide at the sides but about 2.2 at the ends.
  return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry); };
}

Sdf capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Clamping t gives the round ends, and the 1e-6 floor turns a zero-length line into a circle
    // instead of dividing by zero.
    const float t = std::clamp((px * dx + py * dy) / std::max(1e-6f, dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - t * dx, py - t * dy) - r;
  };
}

Sdf roundedBox(float cx, float cy, float hx, float hy, float r) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Sdf polygon(std::vector<content::Point> points) {
  return [points = std::move(points)](float x, float y) {
    // Distance to the nearest edge, negative when an even-odd ray test says inside.
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const content::Point a = points[j], b = points[i];
      const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
      const float t = std::clamp((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey), 0.0f, 1.0f);
      best = std::min(best, std::hypot(wx - t * ex, wy - t * ey));
      // An edge counts only when its ends lie on different sides of y, which skips horizontal
      // edges and keeps ey from being zero.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Sdf unite(std::vector<Sdf> shapes) {
  return [shapes = std::move(shapes)](float x, float y) {
    float d = 1e30f;
    for (const Sdf& s : shapes) d = std::min(d, s(x, y));
    return d;
  };
}

Sdf intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

ShapePainter::ShapePainter(int width, int height, float designWidth, float designHeight)
    : m_width(width), m_height(height), m_unitsPerPixelX(designWidth / width),
      m_unitsPerPixelY(designHeight / height), m_pixels(static_cast<size_t>(width) * height, {0, 0, 0, 0}) {}

void ShapePainter::over(int x, int y, content::Rgba c, float alpha) {
  content::Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
  const float a = alpha + p.a * (1.0f - alpha);
  // A pixel that is still clear would otherwise give 0 / 0 below.
  if (a <= 0.0f) return;
  const float keep = p.a * (1.0f - alpha);
  p = {(c.r * alpha + p.r * keep) / a, (c.g * alpha + p.g * keep) / a, (c.b * alpha + p.b * keep) / a, a};
}

void ShapePainter::fill(const Sdf& shape, content::Rgba top, content::Rgba bottom, float y0, float y1, float outline,
                        content::Rgba outlineColour) {
  // Edges are one pixel wide in the picture, whatever the design scale.
  const float pixel = std::max(m_unitsPerPixelX, m_unitsPerPixelY);
  for (int py = 0; py < m_height; ++py)
    for (int px = 0; px < m_width; ++px) {
      const float x = (px + 0.5f) * m_unitsPerPixelX, y = (py + 0.5f) * m_unitsPerPixelY;
      const float d = shape(x, y);
      // With 0.78 units per pixel and an outline of 4, coverage is full up to d = 3.61, half at 4
      // and gone at 4.39.
      const float outer = std::clamp(0.5f - (d - outline) / pixel, 0.0f, 1.0f);
      if (outer <= 0.0f) continue;
      // Without an outline inner must be 1, or the soft edge would pick up the default black
      // outline colour.
      const float inner = outline > 0 ? std::clamp(0.5f - d / pixel, 0.0f, 1.0f) : 1.0f;
      const content::Rgba body = content::mix(top, bottom, std::clamp((y - y0) / std::max(1e-3f, y1 - y0), 0.0f, 1.0f));
      const content::Rgba colour = content::mix(outlineColour, body, inner);
      over(px, py, colour, outer * colour.a);
    }
}

platform::Image ShapePainter::image() const {
  platform::Image image;
  image.width = m_width;
  image.height = m_height;
  image.pixels.resize(m_pixels.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < m_pixels.size(); ++i) {
    const content::Rgba& p = m_pixels[i];
    image.pixels[4 * i + 0] = byte(p.r);
    image.pixels[4 * i + 1] = byte(p.g);
    image.pixels[4 * i + 2] = byte(p.b);
    image.pixels[4 * i + 3] = byte(p.a);
  }
  return image;
}

} // namespace pictures
