/*
 * Paints the help page's hazard pictures by stacking filled distance shapes in a drawing space of
 * 100 by 100 units, whatever the pixel size asked for. A painter function makes its own
 * ShapePainter, lays shapes down from back to front, and hands back the finished image, so the
 * order of the fills decides what covers what. Both trap pictures share the same sparks and drum,
 * and the moving one adds arrows. The caller reaches these painters through one switch on the
 * hazard.
 */
#include "content/nibbla/menus/hazard_icons.h"

#include <algorithm>

#include "content/nibbla/menus/menu_canvas.h"
#include "content/nibbla/pictures/shape_painter.h"

namespace menus {
namespace {

using content::Rgba;
using pictures::capsule;
using pictures::circle;
using pictures::ellipse;
using pictures::intersect;
using pictures::polygon;
using pictures::roundedBox;
using pictures::Sdf;
using pictures::ShapePainter;
using pictures::unite;

constexpr Rgba kInk{0.06f, 0.05f, 0.08f, 1.0f};
constexpr Rgba kShine{1, 1, 1, 0.35f};

// The colour runs from 30 percent lighter at y0 to 40 percent darker at y1, so callers pass the
// shape's own top and bottom to get the full shading.
void solid(ShapePainter& p, const Sdf& shape, Rgba colour, float y0, float y1, float outline = 2.2f) {
  p.fill(shape, lighter(colour, 0.3f), darker(colour, 0.4f), y0, y1, outline, kInk);
}

// A zigzag bolt from (x0, y0) down to (x1, y1).
Sdf bolt(float x0, float y0, float x1, float y1, float width) {
  // The four middle corners sit around the midpoint, two on either side, and the second half
  // mirrors the first through it. From (50, 36) to (20, 8) with width 4 the midpoint is (35, 22),
  // and the outer corners fall at (39, 20.4) and (31, 23.6).
  const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  return polygon({{x0, y0},
                  {mx + width, my - width * 0.4f},
                  {mx - width * 0.2f, my + width * 0.2f},
                  {x1, y1},
                  {mx - width, my + width * 0.4f},
                  {mx + width * 0.2f, my - width * 0.2f}});
}

void fireBall(ShapePainter& p, float cx, float cy, float r) {
  // Three faint discs of 2.05, 1.7 and 1.35 times the radius overlap, so the glow grows stronger
  // towards the ball.
  for (int k = 3; k >= 1; --k) p.fill(circle(cx, cy, r * (1 + k * 0.35f)), {1.0f, 0.6f, 0.1f, 0.12f});
  p.fill(circle(cx, cy, r), {1.0f, 0.97f, 0.6f, 1}, {1.0f, 0.45f, 0.05f, 1}, cy - r, cy + r);
}

platform::Image gun(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba steel{0.55f, 0.6f, 0.7f, 1}, dark{0.25f, 0.27f, 0.33f, 1}, red{0.85f, 0.15f, 0.12f, 1};
  p.fill(ellipse(62, 92, 26, 5), {0, 0, 0, 0.35f});
  solid(p, roundedBox(62, 78, 16, 14, 3), dark, 64, 92);
  for (int k = 0; k < 3; ++k) p.fill(roundedBox(62, 72 + k * 6.0f, 13, 1.2f, 1), {0.1f, 0.1f, 0.12f, 0.8f});
  solid(p, roundedBox(62, 62, 22, 4, 2), {0.9f, 0.75f, 0.2f, 1}, 58, 66);
  solid(p, roundedBox(40, 44, 20, 6, 3), steel, 38, 50);
  solid(p, roundedBox(20, 44, 3, 8, 1.5f), dark, 36, 52, 1.8f);
  // Kept as a named shape so the highlight can be intersected with it and never spills over the
  // turret's edge.
  const Sdf turret = ellipse(64, 44, 20, 16);
  solid(p, turret, red, 28, 60);
  p.fill(intersect(turret, ellipse(58, 36, 10, 5)), kShine);
  p.fill(circle(68, 44, 5), {0.2f, 0.05f, 0.05f, 1});
  fireBall(p, 7, 44, 5.5f);
  return p.image();
}

// The trap's striped drum with its metal mast and glass top.
void trapBase(ShapePainter& p) {
  const Rgba metal{0.5f, 0.52f, 0.6f, 1}, stripeYellow{1.0f, 0.82f, 0.1f, 1};
  p.fill(ellipse(50, 88, 30, 6), {0, 0, 0, 0.35f});
  // Joined into one shape before filling, so a single outline runs round the drum with no line
  // where box and rounded bottom meet.
  const Sdf drum = unite({roundedBox(50, 76, 26, 10, 2), ellipse(50, 86, 26, 5)});
  solid(p, drum, stripeYellow, 66, 91);
  // Seven slanted bands, 6 wide and 9 apart, leave 3 units of yellow between them; the
  // intersection trims them to the drum.
  for (int k = -3; k <= 3; ++k)
    p.fill(intersect(drum, polygon({{46.0f + k * 9, 64}, {52.0f + k * 9, 64}, {46.0f + k * 9, 92}, {40.0f + k * 9, 92}})),
           {0.1f, 0.1f, 0.1f, 1});
  // The lid comes after the stripes to cover their upper ends, then the mast, then the globe over
  // the mast's tip.
  solid(p, ellipse(50, 66, 26, 6), metal, 60, 72, 1.8f);
  solid(p, capsule(50, 66, 50, 40, 4), metal, 36, 70, 1.8f);
  solid(p, circle(50, 36, 7), {0.6f, 0.85f, 1.0f, 1}, 29, 43, 1.8f);
}

void sparks(ShapePainter& p) {
  for (int k = 4; k >= 1; --k) p.fill(circle(50, 36, 8.0f + k * 6), {0.5f, 0.8f, 1.0f, 0.1f});
  const Rgba white{1, 1, 1, 1}, blue{0.55f, 0.85f, 1.0f, 1};
  p.fill(bolt(50, 36, 20, 8, 4), white, blue, 8, 36, 1.2f, {0.2f, 0.5f, 1.0f, 1});
  p.fill(bolt(50, 36, 84, 12, 4), white, blue, 12, 36, 1.2f, {0.2f, 0.5f, 1.0f, 1});
  p.fill(bolt(50, 36, 56, 2, 3), white, blue, 2, 36, 1.2f, {0.2f, 0.5f, 1.0f, 1});
}

platform::Image electricTrap(int side) {
  ShapePainter p(side, side, 100, 100);
  // Sparks go first: the bolts start at the globe's centre (50, 36), and the base painted
  // afterwards hides their roots.
  sparks(p);
  trapBase(p);
  return p.image();
}

platform::Image movingTrap(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba arrow{0.4f, 1.0f, 0.5f, 1};
  // The sign mirrors one arrow about x 50: the tips land at 2 and 98. The shaft reaches 3 units
  // into the head, so the union has no gap.
  for (float s : {-1.0f, 1.0f}) {
    const Sdf head = polygon({{50 + 48 * s, 58}, {50 + 36 * s, 48}, {50 + 36 * s, 68}});
    p.fill(unite({head, roundedBox(50 + 33 * s, 58, 6, 3.5f, 1.5f)}), arrow, darker(arrow, 0.3f), 48, 68, 1.8f, kInk);
  }
  sparks(p);
  trapBase(p);
  return p.image();
}

platform::Image crate(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba wood{0.72f, 0.48f, 0.22f, 1}, plank{0.55f, 0.34f, 0.14f, 1};
  p.fill(ellipse(50, 93, 40, 5), {0, 0, 0, 0.35f});
  const Sdf box = roundedBox(50, 52, 38, 38, 3);
  solid(p, box, wood, 14, 90, 2.5f);
  for (int k = 0; k < 4; ++k) p.fill(intersect(box, roundedBox(50, 24 + k * 19.0f, 36, 0.8f, 0.5f)), darker(plank, 0.3f));
  // The larger of the box distance and the negated inner distance subtracts the inner square from
  // the box, leaving a border 8 units wide.
  const Sdf frame = [box](float x, float y) { return std::max(box(x, y), -roundedBox(50, 52, 30, 30, 2)(x, y)); };
  solid(p, frame, plank, 14, 90, 1.2f);
  solid(p, intersect(box, unite({capsule(22, 24, 78, 80, 4.5f)})), plank, 14, 90, 1.2f);
  const Rgba crack{0.08f, 0.04f, 0.02f, 1};
  p.fill(unite({capsule(60, 20, 54, 34, 1.3f), capsule(54, 34, 62, 44, 1.3f), capsule(62, 44, 56, 58, 1.1f),
                capsule(54, 34, 44, 38, 1.0f), capsule(30, 70, 40, 64, 1.1f), capsule(40, 64, 38, 56, 0.9f)}),
         crack);
  return p.image();
}

} // namespace

platform::Image paintHazard(Hazard hazard, int side) {
  switch (hazard) {
  case Hazard::Gun: return gun(side);
  case Hazard::ElectricTrap: return electricTrap(side);
  case Hazard::MovingTrap: return movingTrap(side);
  case Hazard::Crate: return crate(side);
  }
  // Reached only by a value that matches no case. Without a default label, compilers can warn when
  // a new Hazard is not handled above.
  return crate(side);
}

} // namespace menus
