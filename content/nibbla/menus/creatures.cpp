/*
 * Paints the five cartoon figures of the menus as square images. Each figure is drawn in a 100 x
 * 100 space with y pointing down and scaled to the requested side, so the coordinates do not
 * depend on the output size. Shapes are distance functions, negative inside, which can be combined
 * before they are filled. Fills stack in call order, so each painter works from back to front:
 * ground shadow, limbs, body, then the face; reordering calls changes what hides what. Paired
 * parts come from loops over s = -1 and 1, mirrored about x = 50.
 */
#include "content/nibbla/menus/creatures.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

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

constexpr Rgba kInk{0.08f, 0.04f, 0.08f, 1.0f};
// Translucent, so the colour beneath still shows through the highlight.
constexpr Rgba kShine{1, 1, 1, 0.4f};
constexpr Rgba kWhite{1, 1, 1, 1};

// Cuts b out of a: a point is inside the result if it is inside a and outside b. With a = -5 and b
// = -2 the result is 2, outside; with a = -5 and b = 3 it is -3, inside. The returned function
// owns both operands, so it can outlive the caller's copies.
Sdf minus(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// The mirror image of a polygon about x = 50.
std::vector<content::Point> mirrored(std::vector<content::Point> points) {
  // Works on its own copy, so the caller can still draw the original: x = 36 becomes 64 and y
  // stays.
  for (content::Point& p : points) p.x = 100 - p.x;
  return points;
}

// The usual look of a solid part: shaded from light at y0 to dark at y1, with an ink outline. Pass
// the shape's own top and bottom as y0 and y1; a belly centred at 60 with radius 24 takes 36 and
// 84.
void body(ShapePainter& p, const Sdf& shape, Rgba colour, float y0, float y1, float outline = 2.5f) {
  p.fill(shape, lighter(colour, 0.3f), darker(colour, 0.4f), y0, y1, outline, kInk);
}

// Four nested ellipses at 100, 82, 64 and 46 percent of the size. Their 12 percent black builds up
// to about 40 percent in the middle, which gives a soft edge without a blur. Call it before
// drawing the figure, which has to cover it.
void groundShadow(ShapePainter& p, float cx, float cy, float rx, float ry) {
  for (int k = 0; k < 4; ++k) p.fill(ellipse(cx, cy, rx * (1 - k * 0.18f), ry * (1 - k * 0.18f)), {0, 0, 0, 0.12f});
}

// A round eye: white, iris, pupil and a glint, looking toward (lookX, lookY).
void eye(ShapePainter& p, float cx, float cy, float r, Rgba iris, float lookX, float lookY) {
  p.fill(circle(cx, cy, r), kWhite, {0.85f, 0.85f, 0.9f, 1}, cy - r, cy + r, 1.5f, kInk);
  // Moves the iris by 0.3 r per unit of look. Its radius is 0.6 r, so a look vector of length 1 or
  // less keeps it within 0.9 r, inside the white.
  const float ix = cx + lookX * r * 0.3f, iy = cy + lookY * r * 0.3f;
  p.fill(circle(ix, iy, r * 0.6f), lighter(iris, 0.3f), darker(iris, 0.3f), iy - r, iy + r);
  // The pupil moves a little further than the iris, which strengthens the sense of direction.
  p.fill(circle(ix + lookX * r * 0.1f, iy + lookY * r * 0.1f, r * 0.3f), kInk);
  // The glint sits up and to the left of the iris centre whatever the look, as if the light stayed
  // in one place.
  p.fill(circle(ix - r * 0.22f, iy - r * 0.25f, r * 0.16f), kWhite);
}

// The ball faces right: its mouth, toe caps and gaze all point that way, so nothing here is
// mirrored.
platform::Image hero(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba red{0.88f, 0.15f, 0.10f, 1};
  groundShadow(p, 48, 93, 32, 5);
  for (float fx : {34.0f, 58.0f}) {
    body(p, ellipse(fx, 88, 12, 6.5f), red, 82, 94, 2);
    // Clipping a circle to the foot's own ellipse makes a white toe cap with the foot's outline;
    // keep the ellipse equal to the one above.
    p.fill(intersect(ellipse(fx, 88, 12, 6.5f), circle(fx + 9, 88, 6)), kWhite);
  }
  const Sdf ball = circle(46, 50, 36);
  p.fill(ball, {1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.55f, 0.05f, 1}, 14, 86, 2.5f, kInk);
  // The wedge runs out to x = 100, well past the ball's right edge at 82, so the intersection
  // below gets its front edge from the ball's curve.
  const Sdf wedge = polygon({{44, 54}, {100, 28}, {100, 84}});
  const Sdf mouth = intersect(ball, wedge);
  p.fill(mouth, {0.45f, 0.04f, 0.06f, 1}, {0.2f, 0.0f, 0.02f, 1}, 40, 80, 2, kInk);
  // Clipped to the mouth, so the tongue cannot spill over the lip.
  p.fill(intersect(mouth, ellipse(70, 72, 14, 7)), {0.95f, 0.4f, 0.5f, 1}, {0.6f, 0.1f, 0.2f, 1}, 66, 78);
  p.fill(intersect(minus(ball, wedge), ellipse(30, 30, 15, 9)), kShine);
  // The eyes reach up to y = 9 and 7 while the ball's top is at 14. They are left unclipped, to
  // stick out above it.
  eye(p, 42, 18, 9, {0.15f, 0.45f, 1.0f, 1}, 0.7f, 0.1f);
  eye(p, 60, 16, 9, {0.15f, 0.45f, 1.0f, 1}, 0.7f, 0.1f);
  return p.image();
}

// Layered as legs, arms, belly, horns, head and face, with later parts hiding the joins of earlier
// ones.
platform::Image ogre(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba red{0.85f, 0.13f, 0.10f, 1}, darkRed{0.5f, 0.05f, 0.05f, 1}, cream{1.0f, 0.85f, 0.55f, 1};
  const Rgba horn{0.95f, 0.9f, 0.7f, 1};
  groundShadow(p, 50, 94, 30, 4.5f);
  for (float s : {-1.0f, 1.0f}) {
    body(p, capsule(50 + 10 * s, 74, 50 + 12 * s, 88, 6.5f), darkRed, 74, 92, 2);
    body(p, ellipse(50 + 14 * s, 92, 10, 4.5f), darkRed, 88, 96, 2);
  }
  for (float s : {-1.0f, 1.0f}) {
    // Upper and lower arm are united before filling so that one outline runs round both; filled
    // separately, the ink would cross the elbow.
    body(p, unite({capsule(50 + 24 * s, 48, 50 + 36 * s, 66, 6), capsule(50 + 36 * s, 66, 50 + 35 * s, 80, 5.5f)}),
         red, 44, 82, 2);
    body(p, circle(50 + 35 * s, 84, 7), darkRed, 77, 91, 2);
  }
  const Sdf belly = ellipse(50, 60, 27, 24);
  body(p, belly, red, 36, 84);
  p.fill(ellipse(50, 66, 17, 15), lighter(cream, 0.2f), darker(cream, 0.25f), 51, 81, 1.5f, darker(red, 0.5f));
  p.fill(intersect(belly, ellipse(38, 46, 10, 6)), kShine);
  // The two base points, (36, 24) and (42, 20), lie within the head's circle, so the head painted
  // afterwards hides where the horns begin.
  const std::vector<content::Point> hornLeft{{36, 24}, {30, 10}, {24, 2}, {32, 8}, {42, 20}};
  body(p, polygon(hornLeft), horn, 2, 24, 2);
  body(p, polygon(mirrored(hornLeft)), horn, 2, 24, 2);
  const Sdf head = circle(50, 30, 18);
  body(p, head, red, 12, 48);
  p.fill(intersect(head, ellipse(43, 20, 8, 4)), kShine);
  for (float s : {-1.0f, 1.0f}) {
    eye(p, 50 + 7 * s, 28, 4.5f, {1.0f, 0.75f, 0.0f, 1}, 0, 0.3f);
    // The inner end is 4 units lower than the outer one, which makes the brows scowl.
    p.fill(capsule(50 + 13 * s, 20, 50 + 3 * s, 24, 2), darker(red, 0.5f));
  }
  const Sdf jaw = roundedBox(50, 40, 11, 5, 3);
  p.fill(jaw, {0.35f, 0.02f, 0.04f, 1}, {0.15f, 0, 0, 1}, 35, 45, 1.5f, kInk);
  // Upper teeth stand at x = 42.5, 47.5, 52.5 and 57.5, lower ones half a step to the right, so
  // the rows interlock. Their bases lie beyond the jaw's edges at y = 35 and 45 and are trimmed by
  // the intersection, as is the last lower tooth at the right.
  for (int k = 0; k < 4; ++k) {
    const float x = 42.5f + k * 5;
    p.fill(intersect(jaw, polygon({{x - 2.2f, 34}, {x + 2.2f, 34}, {x, 40}})), kWhite);
    p.fill(intersect(jaw, polygon({{x + 0.3f, 46}, {x + 4.7f, 46}, {x + 2.5f, 41}})), kWhite);
  }
  return p.image();
}

platform::Image spider(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba blue{0.12f, 0.35f, 0.95f, 1}, cyan{0.3f, 0.95f, 1.0f, 1}, navy{0.07f, 0.12f, 0.40f, 1};
  const Rgba gold{1.0f, 0.85f, 0.2f, 1};
  groundShadow(p, 50, 90, 44, 6);
  for (float s : {-1.0f, 1.0f})
    for (int k = 0; k < 3; ++k) {
      // Going from k = 0 to 2, the legs start lower and reach further out: on the right the knee
      // moves from (86, 30) to (94, 54) and the foot from (94, 80) to (98, 90).
      const float hipY = 50 + k * 9.0f, kneeX = 50 + s * (36 + k * 4.0f), kneeY = 30 + k * 12.0f;
      const float footX = 50 + s * (44 + k * 2.0f), footY = 80 + k * 5.0f;
      body(p, capsule(50 + s * 18, hipY, kneeX, kneeY, 3), navy, 30, 90, 1.8f);
      body(p, capsule(kneeX, kneeY, footX, footY, 2.4f), navy, 30, 90, 1.8f);
      // Comes after both segments, to lie on top of the outlines that meet at the knee.
      p.fill(circle(kneeX, kneeY, 2.6f), cyan);
    }
  const Sdf back = ellipse(50, 48, 26, 22);
  body(p, back, blue, 26, 70);
  // Bands centred at y = 36, 46 and 56. They are wider than the back, 30 against 26 to either
  // side, so clipping makes them end on its curve.
  for (int k = 0; k < 3; ++k)
    p.fill(intersect(back, roundedBox(50, 36 + k * 10.0f, 30, 2.6f, 2)), cyan, darker(cyan, 0.3f), 30, 64);
  p.fill(capsule(50, 27, 50, 69, 0.9f), kInk);
  p.fill(intersect(back, ellipse(40, 36, 9, 5)), kShine);
  for (float s : {-1.0f, 1.0f}) {
    // The pincers start at y = 76, behind the head that is painted next, and point down to y = 97.
    const std::vector<content::Point> pincer{{50 + 6 * s, 76}, {50 + 14 * s, 84}, {50 + 10 * s, 95},
                                             {50 + 4 * s, 97}, {50 + 9 * s, 90}, {50 + 6 * s, 83}};
    body(p, polygon(pincer), gold, 76, 97, 1.8f);
  }
  const Sdf head = ellipse(50, 72, 16, 11);
  body(p, head, darker(blue, 0.15f), 61, 83);
  for (float s : {-1.0f, 1.0f}) {
    eye(p, 50 + 6 * s, 69, 3.6f, {0.95f, 0.05f, 0.05f, 1}, 0, 0.5f);
    eye(p, 50 + 12 * s, 74, 2.6f, {0.95f, 0.05f, 0.05f, 1}, 0, 0.5f);
  }
  return p.image();
}

// Tentacles and fins start inside the ball's radius of 29 and are painted before it, so it covers
// their roots. Moving or shrinking the ball can expose them.
platform::Image gazer(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba purple{0.6f, 0.2f, 0.85f, 1}, lilac{0.95f, 0.7f, 1.0f, 1}, green{0.3f, 0.9f, 0.35f, 1};
  groundShadow(p, 50, 96, 20, 3);
  for (float s : {-1.0f, 1.0f}) {
    body(p, unite({capsule(50 + 12 * s, 68, 50 + 18 * s, 80, 3.6f), capsule(50 + 18 * s, 80, 50 + 13 * s, 88, 3),
                   capsule(50 + 13 * s, 88, 50 + 19 * s, 95, 2.3f)}),
         green, 66, 96, 1.8f);
    body(p, unite({capsule(50 + 4 * s, 72, 50 + 6 * s, 84, 3.4f), capsule(50 + 6 * s, 84, 50 + 3 * s, 92, 2.6f)}),
         green, 70, 94, 1.8f);
    const std::vector<content::Point> fin{{50 + 26 * s, 40}, {50 + 46 * s, 24}, {50 + 44 * s, 46},
                                          {50 + 38 * s, 56}, {50 + 26 * s, 56}};
    body(p, polygon(fin), lilac, 24, 56, 2);
    // Two ribs fan out from one point near the fin's root, to (90, 30) and (93, 42) on the right
    // side.
    for (int k = 0; k < 2; ++k)
      p.fill(capsule(50 + 29 * s, 47, 50 + (40 + k * 3) * s, 30 + k * 12.0f, 0.9f), darker(purple, 0.2f));
  }
  const Sdf ball = circle(50, 44, 29);
  body(p, ball, purple, 15, 73);
  for (auto [x, y, r] : {std::tuple{30.0f, 36.0f, 4.0f}, {68.0f, 28.0f, 3.5f}, {72.0f, 52.0f, 4.5f},
                         {33.0f, 58.0f, 3.5f}, {58.0f, 66.0f, 3.0f}, {44.0f, 20.0f, 2.5f}})
    p.fill(intersect(ball, circle(x, y, r)), lighter(lilac, 0.1f), lilac, y - r, y + r);
  p.fill(intersect(ball, ellipse(38, 26, 11, 6)), kShine);
  eye(p, 50, 40, 14, green, 0.15f, 0.3f);
  // Painted after the eye, so the brows cut across its upper edge.
  for (float s : {-1.0f, 1.0f}) p.fill(capsule(50 + 16 * s, 23, 50 + 3 * s, 27, 2.6f), darker(purple, 0.45f));
  const Sdf mouth = ellipse(50, 62, 11, 5);
  p.fill(mouth, {0.25f, 0.0f, 0.15f, 1}, {0.1f, 0, 0.05f, 1}, 57, 67, 1.5f, kInk);
  // The triangles start at y = 56, just above the mouth's top at 57, and are trimmed to its curve,
  // so the outer teeth come out shorter than the middle one.
  for (float x : {43.0f, 50.0f, 57.0f}) p.fill(intersect(mouth, polygon({{x - 2.5f, 56}, {x + 2.5f, 56}, {x, 64}})), kWhite);
  return p.image();
}

// Legs go in first, then the shell with its rim, and the head last, overlapping the rim.
platform::Image tusker(int side) {
  ShapePainter p(side, side, 100, 100);
  const Rgba green{0.25f, 0.62f, 0.18f, 1}, olive{0.45f, 0.5f, 0.12f, 1}, gold{1.0f, 0.85f, 0.25f, 1};
  const Rgba ivory{1, 0.97f, 0.88f, 1}, belly{0.85f, 0.8f, 0.55f, 1};
  groundShadow(p, 50, 92, 44, 5);
  for (float x : {16.0f, 32.0f, 68.0f, 84.0f}) {
    body(p, roundedBox(x, 80, 7, 10, 4), darker(green, 0.15f), 70, 90, 2);
    p.fill(roundedBox(x, 88, 7, 2.5f, 2), darker(green, 0.6f));
  }
  // y - 64 is negative above that line, so it acts as a half-plane that cuts the ellipse, 22 to 98
  // high, down to a flat-bottomed shell from 22 to 64.
  const Sdf dome = intersect(ellipse(50, 60, 45, 38), [](float, float y) { return y - 64; });
  body(p, dome, olive, 22, 64);
  // Five ribs spread from the shell's top at (50, 22) to x = 6, 28, 50, 72 and 94 along its lower
  // edge.
  for (int k = -2; k <= 2; ++k)
    p.fill(intersect(dome, capsule(50, 22, 50 + k * 22.0f, 64, 0.9f)), darker(olive, 0.5f));
  p.fill(intersect(dome, ellipse(36, 34, 14, 6)), kShine);
  // Centred on y = 64, so that it covers the shell's straight cut.
  const Sdf rim = roundedBox(50, 64, 46, 4.5f, 4.5f);
  body(p, rim, gold, 59, 69, 1.8f);
  for (int k = 0; k < 9; ++k) p.fill(circle(10 + k * 10.0f, 64, 1.6f), darker(gold, 0.45f));
  for (auto [x, y] : {std::pair{30.0f, 42.0f}, {50.0f, 34.0f}, {70.0f, 42.0f}, {40.0f, 52.0f}, {60.0f, 52.0f}}) {
    p.fill(circle(x, y, 2.2f), lighter(gold, 0.3f), darker(gold, 0.3f), y - 2, y + 2, 0.8f, kInk);
  }
  const Sdf head = ellipse(50, 70, 19, 15);
  body(p, head, green, 55, 85);
  p.fill(intersect(head, circle(40, 64, 2.5f)), darker(green, 0.4f));
  p.fill(intersect(head, circle(61, 76, 2.0f)), darker(green, 0.4f));
  p.fill(ellipse(50, 79, 10, 6), lighter(belly, 0.1f), darker(belly, 0.2f), 73, 85, 1.5f, darker(green, 0.5f));
  for (float s : {-1.0f, 1.0f}) {
    p.fill(circle(50 + 3.5f * s, 79, 1.4f), kInk);
    // On the right side the tusk starts beside the snout at (57, 82) and curls out and up to its
    // tip at (77, 62).
    const std::vector<content::Point> tusk{{50 + 7 * s, 82}, {50 + 11 * s, 84}, {50 + 22 * s, 76},
                                           {50 + 27 * s, 62}, {50 + 20 * s, 73}};
    p.fill(polygon(tusk), ivory, darker(ivory, 0.3f), 62, 84, 1.6f, kInk);
    p.fill(circle(50 + 8 * s, 66, 3.8f), {1, 0.95f, 0.6f, 1}, {0.9f, 0.05f, 0, 1}, 62, 70, 1.3f, kInk);
    p.fill(circle(50 + 8.4f * s, 66.6f, 1.6f), kInk);
    // Comes after the eye, and its inner end is lower, so it hides the eye's upper edge and gives
    // a glare.
    p.fill(capsule(50 + 14 * s, 59.5f, 50 + 3 * s, 63.5f, 1.8f), darker(green, 0.6f));
  }
  return p.image();
}

} // namespace

// `side` is the width and height in pixels; at 200, one drawing unit covers two pixels. The figure
// is painted anew on each call, with nothing cached.
platform::Image paintCreature(Creature creature, int side) {
  switch (creature) {
  case Creature::Hero: return hero(side);
  case Creature::Ogre: return ogre(side);
  case Creature::Spider: return spider(side);
  case Creature::Gazer: return gazer(side);
  case Creature::Tusker: return tusker(side);
  }
  // A value without a case above falls back to the hero, so a new creature needs its own case to
  // show up as itself.
  return hero(side);
}

} // namespace menus
