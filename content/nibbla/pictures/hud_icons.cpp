/*
 * Builds small pictures by stacking filled shapes on a ShapePainter, then hands the images back
 * with their file names. Positions are in design units, with y growing downward. Paint order is
 * depth order: whatever is filled later covers what is already there, so legs and feet come first
 * and highlights late. The bonus icons paint their symbol onto a shared badge, while the heart,
 * bug and clock share the glossy body routine.
 */
#include "hud_icons.h"

#include <cmath>
#include <utility>

#include "shape_painter.h"

namespace pictures {
namespace {

using content::Rgba;

constexpr Rgba kInk{0.08f, 0.05f, 0.10f, 1.0f};  // outlines
constexpr Rgba kShine{1.0f, 1.0f, 1.0f, 0.45f};  // gloss highlights
constexpr float kPi = 3.14159265f;

Rgba lighter(Rgba c, float t) { return content::mix(c, {1, 1, 1, c.a}, t); }
Rgba darker(Rgba c, float t) { return content::mix(c, {0, 0, 0, c.a}, t); }

// A glossy shape: gradient body, ink outline, and a soft highlight over the
// upper part of the shape.
void glossy(ShapePainter& p, const Sdf& shape, Rgba colour, float y0, float y1, float outline, const Sdf& shine) {
  p.fill(shape, lighter(colour, 0.25f), darker(colour, 0.35f), y0, y1, outline, kInk);
  // The outline lies outside the shape, so clipping the highlight to the shape itself keeps it off
  // the ink ring.
  p.fill(intersect(shape, shine), kShine);
}

platform::Image heart() {
  ShapePainter p(128, 128, 100, 100);
  const Sdf shape = unite({circle(32, 38, 21), circle(68, 38, 21),
                           polygon({{12.5f, 44}, {87.5f, 44}, {50, 88}}), circle(50, 48, 14)});
  glossy(p, shape, {0.95f, 0.12f, 0.20f, 1}, 17, 88, 4, ellipse(36, 32, 14, 9));
  return p.image();
}

// A shiny green-gold beetle, designed on the 40 x 60 box it is shown in.
platform::Image bug() {
  // One unit is 128 / 40 = 3.2 pixels across but 128 / 60 = 2.13 down, so the beetle looks squat
  // in the texture until it is shown at 40 x 60.
  ShapePainter p(128, 128, 40, 60);
  const Rgba leg{0.15f, 0.10f, 0.05f, 1};
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      const float y = 27.0f + 9.0f * k;
      // For k = 0, 1, 2 the feet end at y 23, 37 and 51, so front legs reach up and back legs
      // down. Each leg starts on the centre line, where the shell painted later hides it.
      p.fill(capsule(20, y, 20 + side * 16.0f, y - 4.0f + 5.0f * k, 1.4f), leg, leg, 0, 60, 0.8f, kInk);
    }
    p.fill(capsule(20 + side * 3.0f, 10, 20 + side * 9.0f, 2.5f, 1.0f), leg, leg, 0, 60, 0.8f, kInk);
  }
  p.fill(circle(20, 13, 6.5f), {0.25f, 0.35f, 0.12f, 1}, {0.08f, 0.15f, 0.04f, 1}, 6, 20, 1.3f, kInk);
  const Sdf shell = ellipse(20, 36, 13, 19);
  glossy(p, shell, {0.35f, 0.85f, 0.15f, 1}, 17, 55, 1.5f, ellipse(14, 28, 4, 8));
  p.fill(capsule(20, 19, 20, 54, 0.7f), kInk);
  // Gold spots on the wing cases.
  for (int side : {-1, 1}) p.fill(circle(20 + side * 6.5f, 42, 2.6f), {1.0f, 0.85f, 0.2f, 1});
  return p.image();
}

// An alarm clock: bells, a gold rim, a white face, ticks and hands.
platform::Image clock() {
  ShapePainter p(128, 128, 100, 100);
  const Rgba gold{1.0f, 0.78f, 0.15f, 1};
  p.fill(capsule(30, 88, 22, 96, 3.5f), kInk);
  p.fill(capsule(70, 88, 78, 96, 3.5f), kInk);
  for (float cx : {24.0f, 76.0f}) glossy(p, circle(cx, 17, 13), gold, 4, 30, 3, circle(cx - 4, 12, 6));
  glossy(p, circle(50, 54, 42), gold, 12, 96, 3.5f, ellipse(40, 34, 22, 12));
  p.fill(circle(50, 54, 34), {1, 1, 1, 1}, {0.82f, 0.85f, 0.92f, 1}, 20, 88, 2, darker(gold, 0.4f));
  for (int k = 0; k < 12; ++k) {
    // Angles run clockwise from twelve: sine gives x, and cosine is subtracted because y grows
    // downward. Every third tick starts at radius 24 instead of 27 and so is longer.
    const float a = k * kPi / 6, r0 = k % 3 == 0 ? 24.0f : 27.0f;
    p.fill(capsule(50 + r0 * std::sin(a), 54 - r0 * std::cos(a), 50 + 30 * std::sin(a), 54 - 30 * std::cos(a), 1.6f),
           kInk);
  }
  p.fill(capsule(50, 54, 36, 44, 3.2f), kInk);  // hour hand at ten
  p.fill(capsule(50, 54, 62, 31, 2.4f), kInk);  // minute hand at two
  p.fill(circle(50, 54, 4.5f), {0.9f, 0.15f, 0.1f, 1});
  return p.image();
}

// The round badge every bonus icon stands on.
ShapePainter badge(Rgba colour) {
  ShapePainter p(64, 64, 100, 100);
  // Radius 44 plus a 5 unit outline ends at 49, which leaves room for the soft edge before the
  // picture border at 50.
  p.fill(circle(50, 50, 44), lighter(colour, 0.35f), darker(colour, 0.3f), 6, 94, 5, kInk);
  p.fill(intersect(circle(50, 50, 44), ellipse(50, 28, 34, 18)), {1, 1, 1, 0.3f});
  return p;
}

// A fire ball as the hero shoots it: hot yellow core, orange rim.
void fireBall(ShapePainter& p, float cx, float cy, float r) {
  p.fill(circle(cx, cy, r), {1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.45f, 0.05f, 1}, cy - r, cy + r, 3.5f, kInk);
  p.fill(circle(cx - r * 0.3f, cy - r * 0.35f, r * 0.35f), {1, 1, 1, 0.7f});
}

// A chevron pointing right, its tip at (tipX, cy).
Sdf chevron(float tipX, float cy, float size) {
  // The notch and the arms use the same 0.55 of the size, so the stroke is equally wide across at
  // every height: 12.1 units for size 22.
  return polygon({{tipX - size, cy - size},
                  {tipX - size * 0.45f, cy - size},
                  {tipX, cy},
                  {tipX - size * 0.45f, cy + size},
                  {tipX - size, cy + size},
                  {tipX - size * 0.55f, cy}});
}

platform::Image superSpeed() {
  ShapePainter p = badge({1.0f, 0.62f, 0.05f, 1});
  const Rgba white{1, 1, 1, 1}, cream{1.0f, 0.93f, 0.7f, 1};
  p.fill(chevron(56, 50, 22), white, cream, 28, 72, 4, kInk);
  p.fill(chevron(80, 50, 22), white, cream, 28, 72, 4, kInk);
  return p.image();
}

platform::Image armour() {
  ShapePainter p = badge({0.15f, 0.45f, 1.0f, 1});
  const Sdf shield = polygon({{26, 24}, {50, 16}, {74, 24}, {72, 52}, {50, 84}, {28, 52}});
  p.fill(shield, {0.97f, 0.98f, 1.0f, 1}, {0.62f, 0.68f, 0.80f, 1}, 16, 84, 4, kInk);
  p.fill(intersect(shield, unite({capsule(50, 24, 50, 74, 4), capsule(33, 42, 67, 42, 4)})),
         {0.9f, 0.2f, 0.2f, 1});
  return p.image();
}

platform::Image glue() {
  ShapePainter p = badge({0.20f, 0.72f, 0.20f, 1});
  // At y = 52 the cone reaches 18.5 units to each side and the circle about 19.4, so the cone's
  // corners stay hidden inside the round part.
  const Sdf drop = unite({circle(50, 60, 21), polygon({{50, 14}, {31.5f, 52}, {68.5f, 52}})});
  p.fill(drop, {1.0f, 1.0f, 0.92f, 1}, {0.85f, 0.88f, 0.70f, 1}, 14, 81, 4, kInk);
  p.fill(intersect(drop, ellipse(42, 58, 6, 10)), {1, 1, 1, 0.9f});
  return p.image();
}

platform::Image fastShoot() {
  ShapePainter p = badge({0.85f, 0.10f, 0.15f, 1});
  const Rgba streak{1.0f, 0.9f, 0.5f, 1};
  for (int k = -1; k <= 1; ++k)
    p.fill(capsule(18, 50 + 12.0f * k, 44, 50 + 9.0f * k, 3), streak, streak, 0, 1, 2.5f, kInk);
  // Painted last so that it covers the right ends of the streaks, which reach x = 47 while the
  // ball starts at 45.
  fireBall(p, 62, 50, 17);
  return p.image();
}

platform::Image twoBullets() {
  ShapePainter p = badge({0.55f, 0.20f, 0.85f, 1});
  fireBall(p, 32, 50, 14);
  fireBall(p, 68, 50, 14);
  return p.image();
}

platform::Image fourSides() {
  ShapePainter p = badge({0.05f, 0.70f, 0.75f, 1});
  const Rgba white{1, 1, 1, 1};
  // Uniting the arms first gives one outline around the whole cross; two separate fills would draw
  // ink across the centre.
  p.fill(unite({capsule(50, 26, 50, 74, 3), capsule(26, 50, 74, 50, 3)}), white, white, 0, 1, 2.5f, kInk);
  for (auto [x, y] : {std::pair{50.0f, 22.0f}, {50.0f, 78.0f}, {22.0f, 50.0f}, {78.0f, 50.0f}}) fireBall(p, x, y, 11);
  return p.image();
}

} // namespace

std::vector<NamedPicture> paintHudPictures() {
  return {{"heart.tga", heart()}, {"bugs.tga", bug()}, {"clock.tga", clock()}};
}

std::vector<NamedPicture> paintBonusIcons() {
  return {{"superspeed.tga", superSpeed()}, {"armour.tga", armour()},     {"glue1.tga", glue()},
          {"fastshoot.tga", fastShoot()},   {"2bullet.tga", twoBullets()}, {"4_sides.tga", fourSides()}};
}

NamedPicture paintProgressBar() {
  // Shown 500 x 32 units at most: designed in those proportions.
  ShapePainter p(256, 32, 500, 32);
  // The box spans 2..498 by 2..30, leaving exactly the 2 units its outline needs on every side.
  const Sdf bar = roundedBox(250, 16, 248, 14, 12);
  p.fill(bar, {0.45f, 0.95f, 1.0f, 1}, {0.05f, 0.35f, 0.85f, 1}, 2, 30, 2, {0.9f, 0.97f, 1.0f, 1});
  p.fill(intersect(bar, roundedBox(250, 9, 240, 5, 5)), {1, 1, 1, 0.45f});
  return {"progressbar.tga", p.image()};
}

} // namespace pictures
