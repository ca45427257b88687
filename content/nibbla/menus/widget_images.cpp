/*
 * Paints the menu widget pictures by stacking fills of distance functions, which are negative
 * inside a shape. paintWidgetImages calls a painter for each picture; the painter makes its own
 * ShapePainter, fills from back to front and returns the finished image, so later fills cover
 * earlier ones. Shapes are placed in the design box, the last two constructor arguments, while the
 * first two size the image. Check boxes and radio buttons share one path through control and
 * differ only in their shape and mark.
 */
#include "content/nibbla/menus/widget_images.h"

#include <algorithm>
#include <string>

#include "content/nibbla/menus/menu_canvas.h"
#include "content/nibbla/pictures/shape_painter.h"

namespace menus {
namespace {

using content::Rgba;
using pictures::capsule;
using pictures::circle;
using pictures::polygon;
using pictures::roundedBox;
using pictures::Sdf;
using pictures::ShapePainter;

constexpr Rgba kInk{0.05f, 0.04f, 0.08f, 1.0f};
constexpr Rgba kRimTop{1, 1, 1, 1}, kRimBottom{0.62f, 0.64f, 0.70f, 1};
constexpr Rgba kInside{0.03f, 0.03f, 0.09f, 0.72f};

// The maximum is negative only inside outer and outside inner. Distances -2 and 1 give -1, on the
// rim; -5 and -2 give 2, in the hole.
Sdf ring(Sdf outer, Sdf inner) {
  return [outer = std::move(outer), inner = std::move(inner)](float x, float y) {
    return std::max(outer(x, y), -inner(x, y));
  };
}

// The frame of the text rows and the edit box: a translucent dark inside
// and a bright rim, designed on its widest use (500 x 40).
platform::Image editFrame() {
  ShapePainter p(512, 64, 500, 40);
  // The half sizes differ by 3 and 2.5, so the rim is 3 units wide at the sides and 2.5 at the top
  // and bottom.
  const Sdf outer = roundedBox(250, 20, 247, 18, 7), inner = roundedBox(250, 20, 244, 15.5f, 5);
  p.fill(inner, kInside, {0.05f, 0.04f, 0.12f, 0.8f}, 4, 36);
  p.fill(roundedBox(250, 9, 240, 4, 3), {1, 1, 1, 0.12f}, {1, 1, 1, 0.0f}, 5, 13);
  p.fill(ring(outer, inner), {0.85f, 0.95f, 1.0f, 1}, {0.35f, 0.6f, 0.95f, 1}, 2, 38);
  return p.image();
}

// Control shapes in a 40 x 40 design box: the square of a check box or the
// circle of a radio button; paintControl adds a halo of `glow` (0..1).
struct Control {
  Sdf outer, inner;
};

// The inset shrinks both boxes alike, so the rim stays 3 units wide: 14 and 11 become 13 and 10.
Control checkShape(float inset) {
  return {roundedBox(20, 20, 14 - inset, 14 - inset, 4), roundedBox(20, 20, 11 - inset, 11 - inset, 2.5f)};
}
Control radioShape(float inset) { return {circle(20, 20, 14 - inset), circle(20, 20, 11 - inset)}; }

void paintControl(ShapePainter& p, const Control& shape, float glow, bool pressed) {
  if (glow > 0)
    for (int k = 1; k <= 5; ++k) {
      const float grow = k * 1.0f;
      // Subtracting grow pushes the edge out by that many units. Close to the shape all five faint
      // layers overlap, 4.5 units out only the last one remains, so the halo fades outwards.
      p.fill([&, grow](float x, float y) { return shape.outer(x, y) - grow; }, {1, 1, 1, 0.09f * glow});
    }
  // A clear fill with an ink outline: a dark line just outside the rim.
  p.fill(shape.outer, {0, 0, 0, 0.0f}, {0, 0, 0, 0.0f}, 0, 40, 1.2f, kInk);
  p.fill(shape.inner, pressed ? Rgba{0.25f, 0.25f, 0.3f, 0.8f} : kInside, {0.08f, 0.08f, 0.12f, 0.75f}, 8, 32);
  // A pressed control swaps the two ends of the rim's gradient, so it looks sunken instead of
  // raised.
  p.fill(ring(shape.outer, shape.inner), pressed ? kRimBottom : kRimTop, pressed ? kRimTop : kRimBottom, 6, 34);
}

void checkMark(ShapePainter& p) {
  const Rgba top{1, 1, 1, 1}, bottom{0.78f, 0.78f, 0.8f, 1};
  // Both strokes share the point (18, 26). Uniting them before the fill puts one ink outline
  // around the whole mark, with no line across the joint.
  const Sdf mark = pictures::unite({capsule(12.5f, 20, 18, 26, 2.6f), capsule(18, 26, 29, 11.5f, 2.6f)});
  p.fill(mark, top, bottom, 10, 30, 1.3f, kInk);
}

void radioDot(ShapePainter& p) {
  p.fill(circle(20, 20, 6.5f), {1, 1, 1, 1}, {0.7f, 0.7f, 0.75f, 1}, 13, 27, 1.2f, kInk);
  p.fill(circle(18, 18, 2.2f), {1, 1, 1, 0.9f});
}

platform::Image control(bool radio, bool full, float glow, bool pressed) {
  ShapePainter p(64, 64, 40, 40);
  paintControl(p, radio ? radioShape(pressed ? 1 : 0) : checkShape(pressed ? 1 : 0), glow, pressed);
  // The mark goes on after the frame, or the inside fill would cover it. It keeps its size when a
  // press shrinks the frame by 1 unit.
  if (full) radio ? radioDot(p) : checkMark(p);
  return p.image();
}

// The slider track, shown 230 x 10: a light rounded groove.
platform::Image sliderTrack() {
  ShapePainter p(256, 16, 230, 10);
  const Sdf groove = roundedBox(115, 5, 113, 4, 4);
  p.fill(groove, {1, 1, 1, 1}, {0.55f, 0.55f, 0.6f, 1}, 1, 9, 1, kInk);
  p.fill(roundedBox(115, 5.4f, 108, 1.1f, 1.1f), {0.2f, 0.2f, 0.25f, 0.8f});
  return p.image();
}

// The slider knob, shown 25 x 30: a rounded gem pointing at the track.
platform::Image sliderKnob(float glow) {
  ShapePainter p(64, 64, 25, 30);
  const Sdf knob = polygon({{3, 3}, {22, 3}, {22, 19}, {12.5f, 28}, {3, 19}});
  // Taking 1.5 off the distance rounds the corners and grows the gem: its sides move from 3 and 22
  // to 1.5 and 23.5.
  const Sdf rounded = [knob](float x, float y) { return knob(x, y) - 1.5f; };
  if (glow > 0)
    for (int k = 1; k <= 3; ++k)
      p.fill([rounded, k](float x, float y) { return rounded(x, y) - k * 0.7f; }, {1, 1, 1, 0.12f * glow});
  p.fill(rounded, {1, 1, 1, 1}, {0.6f, 0.6f, 0.66f, 1}, 2, 29, 1.1f, kInk);
  // Three grip lines at x = 9, 12.5 and 16, centred on the knob's middle.
  for (int k = 0; k < 3; ++k) p.fill(capsule(9 + k * 3.5f, 8, 9 + k * 3.5f, 17, 0.6f), {0.25f, 0.25f, 0.3f, 0.9f});
  p.fill(roundedBox(12.5f, 4.5f, 8, 1.2f, 1), {1, 1, 1, 0.8f});
  return p.image();
}

// The mouse pointer, shown 60 x 60 with its tip at the top-left corner.
platform::Image arrow() {
  ShapePainter p(64, 64, 60, 60);
  const std::vector<content::Point> outline{{1.2f, 1.2f}, {1.2f, 42}, {11, 33}, {19, 51},
                                            {26.5f, 47.5f}, {18.5f, 30}, {32, 30}};
  std::vector<content::Point> shadowOutline = outline;
  // The shadow is the same outline moved 3 units right and down; layers grown by 0, 0.8 and 1.6
  // units soften its edge.
  for (content::Point& q : shadowOutline) q.x += 3, q.y += 3;
  const Sdf shadow = polygon(shadowOutline);
  for (int k = 0; k < 3; ++k)
    p.fill([shadow, k](float x, float y) { return shadow(x, y) - k * 0.8f; }, {0, 0, 0, 0.14f});
  p.fill(polygon(outline), {1.0f, 0.97f, 0.7f, 1}, {1.0f, 0.62f, 0.08f, 1}, 0, 50, 1.6f, kInk);
  p.fill(polygon({{4.5f, 9}, {4.5f, 32}, {10, 27}}), {1, 1, 1, 0.55f});
  return p.image();
}

} // namespace

std::vector<pictures::NamedPicture> paintWidgetImages() {
  std::vector<pictures::NamedPicture> out{{"edit.tga", editFrame()},
                                          {"slider.tga", sliderTrack()},
                                          {"pimpochka.tga", sliderKnob(0)},
                                          {"pimpochka_glow.tga", sliderKnob(1)},
                                          {"arrow.tga", arrow()}};
  for (bool radio : {false, true})
    for (bool full : {false, true}) {
      const std::string base = std::string(radio ? "radio_" : "check_") + (full ? "full" : "free");
      out.push_back({base + ".tga", control(radio, full, 0, false)});
      // Dividing by 3.0f keeps the fraction, giving glows of 1/3, 2/3 and 1; a free radio button's
      // first frame is radio_free_glow1.tga.
      for (int k = 1; k <= 3; ++k) out.push_back({base + "_glow" + std::to_string(k) + ".tga", control(radio, full, k / 3.0f, false)});
      out.push_back({base + "_press.tga", control(radio, full, 0, true)});
    }
  return out;
}

} // namespace menus
