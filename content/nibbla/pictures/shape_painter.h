#pragma once
// Icons painted from signed distance functions: every shape is a function
// giving the distance to its outline (negative inside), so one routine draws
// anti-aliased fills and outlines of any width, and unions are a min().
#include <functional>
#include <vector>

#include "content/common/canvas.h"
#include "platform/common/image.h"

namespace pictures {

using Sdf = std::function<float(float x, float y)>;

Sdf circle(float cx, float cy, float r);
// An axis-aligned ellipse (distance approximate, exact enough for edges).
Sdf ellipse(float cx, float cy, float rx, float ry);
// A line from (ax, ay) to (bx, by) with round ends, `r` thick on each side.
Sdf capsule(float ax, float ay, float bx, float by, float r);
Sdf roundedBox(float cx, float cy, float hx, float hy, float r);
// Any simple polygon.
Sdf polygon(std::vector<content::Point> points);
Sdf unite(std::vector<Sdf> shapes);
Sdf intersect(Sdf a, Sdf b);

// A picture with a straight (not premultiplied) alpha channel, transparent
// where nothing is painted. Shapes are given in design units: the design box
// (0, 0) .. (designWidth, designHeight) covers the whole picture, so a
// picture drawn stretched on screen can be designed in screen proportions.
class ShapePainter {
public:
  ShapePainter(int width, int height, float designWidth, float designHeight);

  // Fills `shape` with a vertical gradient from `top` (at design y0) to
  // `bottom` (at y1), ringed by an `outline` design units wide.
  void fill(const Sdf& shape, content::Rgba top, content::Rgba bottom, float y0, float y1, float outline = 0,
            content::Rgba outlineColour = {0, 0, 0, 1});
  void fill(const Sdf& shape, content::Rgba colour) { fill(shape, colour, colour, 0, 1); }

  platform::Image image() const;

private:
  // Composites `colour` at coverage `alpha` over pixel (x, y).
  void over(int x, int y, content::Rgba colour, float alpha);

  int m_width, m_height;
  float m_unitsPerPixelX, m_unitsPerPixelY;
  std::vector<content::Rgba> m_pixels;
};

} // namespace pictures
