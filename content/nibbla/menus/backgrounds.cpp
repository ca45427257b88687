#include "content/nibbla/menus/backgrounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "content/nibbla/menus/creatures.h"
#include "content/nibbla/menus/menu_canvas.h"
#include "content/nibbla/pictures/shape_painter.h"

namespace menus {
namespace {

using content::Rgba;

constexpr Rgba kGoldTop{1.0f, 0.96f, 0.62f}, kGoldBottom{1.0f, 0.50f, 0.08f};

// Big title lettering with a deep extruded edge and a warm glow behind it.
void titleArt(content::Canvas& canvas, const std::string& text, int size, float cx, float top) {
  const float width = static_cast<float>(content::Canvas::textWidth(content::boldFont(), size, text));
  for (int k = 0; k < 5; ++k)
    canvas.glow(cx - width / 2 + width * (k + 0.5f) / 5, top + size * 0.62f, size * 0.55f, {1.0f, 0.45f, 0.1f}, 0.25f);
  for (int k = 6; k >= 1; k -= 2)
    canvas.text(content::boldFont(), size, text, cx + k * 0.5f, top + k, {0.55f, 0.18f, 0.02f}, {0.30f, 0.07f, 0.0f});
  canvas.text(content::boldFont(), size, text, cx, top, kGoldTop, kGoldBottom);
}

// A coloured light behind a figure, then the figure.
void figure(content::Canvas& canvas, Creature creature, int x, int y, int side, Rgba light) {
  canvas.glow(x + side * 0.5f, y + side * 0.55f, side * 0.42f, light, 0.35f);
  drawImage(canvas, paintCreature(creature, side), x, y);
}

// A four-pointed twinkle with a soft glow.
void sparkle(content::Canvas& canvas, float x, float y, float size, Rgba colour) {
  canvas.glow(x, y, size * 0.6f, colour, 0.5f);
  const float thin = size * 0.16f;
  canvas.fillPolygon({{x, y - size}, {x + thin, y - thin}, {x + size, y}, {x + thin, y + thin}, {x, y + size},
                      {x - thin, y + thin}, {x - size, y}, {x - thin, y - thin}},
                     lighter(colour, 0.6f));
}

// Darkens a rectangle, fading out over its outer 40 pixels.
void softDarken(content::Canvas& canvas, float x0, float y0, float x1, float y1, float strength) {
  constexpr float kFeather = 40;
  for (int y = int(y0 - kFeather); y < int(y1 + kFeather); ++y)
    for (int x = int(x0 - kFeather); x < int(x1 + kFeather); ++x) {
      const float dx = std::max({x0 - x, x - x1, 0.0f}), dy = std::max({y0 - y, y - y1, 0.0f});
      const float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / kFeather, 0.0f, 1.0f);
      canvas.blend(x, y, {0.01f, 0.01f, 0.04f}, strength * fade * fade);
    }
}

void darkenTop(content::Canvas& canvas, float height, float strength) {
  for (int y = 0; y < static_cast<int>(height); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, {0, 0, 0}, strength * (1 - y / height));
}

} // namespace

content::Canvas paintMainBackground() {
  content::Canvas canvas(1024, 768);
  paintMazeBackdrop(canvas, 11, 0.62f);
  vignette(canvas, 0.55f);
  darkenTop(canvas, 170, 0.75f);
  titleArt(canvas, "NIBBLA", 120, 512, -4);
  // The options, best-ten and credits screens share this picture and spread
  // their labels, rows and buttons over x 210..810, so that band is calmed
  // and the cast keeps to the edges, clear of "Back" and "Ok" at the bottom
  // right. The main menu's buttons stand in the column x 330..670, y 140..620.
  softDarken(canvas, 210 * kUnit, 132 * kUnit, 810 * kUnit, 735 * kUnit, 0.5f);
  panel(canvas, 330 * kUnit, 140 * kUnit, 670 * kUnit, 620 * kUnit, 0.8f, {1.0f, 0.78f, 0.3f, 0.85f});
  figure(canvas, Creature::Ogre, 6, 128, 208, {1.0f, 0.2f, 0.1f});
  figure(canvas, Creature::Tusker, 8, 345, 204, {0.3f, 1.0f, 0.3f});
  figure(canvas, Creature::Hero, 4, 548, 216, {1.0f, 0.8f, 0.1f});
  figure(canvas, Creature::Gazer, 822, 130, 196, {0.7f, 0.3f, 1.0f});
  figure(canvas, Creature::Spider, 816, 338, 206, {0.2f, 0.5f, 1.0f});
  return canvas;
}

content::Canvas paintDialogPanel() {
  content::Canvas canvas(1024, 512);
  canvas.verticalGradient({0.10f, 0.09f, 0.24f}, {0.03f, 0.03f, 0.10f});
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const float sheen = std::exp(-std::pow((x * 0.5f - y - 40) / 140.0f, 2.0f)) * 0.10f;
      const float grain = content::fractalNoise(x / 40.0f, y / 24.0f, 5, 3) * 0.05f;
      canvas.add(x, y, {0.6f, 0.7f, 1.0f}, sheen + grain);
    }
  // The frame is designed in the 600 x 350 units it is shown at.
  pictures::ShapePainter frame(1024, 512, 600, 350);
  // Bands along the edge; the outermost is square so the opaque picture has
  // no corners of another colour.
  const auto band = [](float inset, float width) {
    return [inset, width](float x, float y) {
      const float outer = pictures::roundedBox(300, 175, 300 - inset, 175 - inset, inset > 0 ? 6 : 0.01f)(x, y);
      return std::max(outer, -(outer + width));
    };
  };
  frame.fill(band(0, 9), {1.0f, 0.92f, 0.55f, 1}, {0.7f, 0.38f, 0.05f, 1}, 0, 350);
  frame.fill(band(9, 2), {0.2f, 0.1f, 0.0f, 1});
  frame.fill(band(15, 1.5f), {0.95f, 0.75f, 0.35f, 0.8f});
  for (auto [x, y] : std::array<std::pair<float, float>, 4>{{{24, 24}, {576, 24}, {24, 326}, {576, 326}}})
    frame.fill(pictures::polygon({{x, y - 9}, {x + 9, y}, {x, y + 9}, {x - 9, y}}), {1, 0.95f, 0.7f, 1},
               {0.8f, 0.45f, 0.05f, 1}, y - 9, y + 9, 1.2f, {0.2f, 0.1f, 0.0f, 1});
  drawImage(canvas, frame.image(), 0, 0);
  return canvas;
}

content::Canvas paintLevelComplete() {
  content::Canvas canvas(1024, 768);
  paintMazeBackdrop(canvas, 29, 0.45f);
  vignette(canvas, 0.6f);
  darkenTop(canvas, 150, 0.6f);
  titleArt(canvas, "LEVEL COMPLETE", 70, 512, 20);
  for (auto [x, y, size] : {std::tuple{140.0f, 40.0f, 16.0f}, {118.0f, 84.0f, 9.0f}, {890.0f, 34.0f, 13.0f},
                            {916.0f, 80.0f, 18.0f}, {860.0f, 100.0f, 8.0f}, {162.0f, 112.0f, 11.0f}})
    sparkle(canvas, x, y, size, {1.0f, 0.85f, 0.4f});
  const TextStyle label{20, {0.75f, 0.95f, 1.0f}, {0.45f, 0.7f, 1.0f}, 1.2f};
  canvas.text(content::boldFont(), label.size, "KILLS", 480 * kUnit, 110 * kUnit, label.top, label.bottom);
  canvas.text(content::boldFont(), label.size, "POINTS", 850 * kUnit, 110 * kUnit, label.top, label.bottom);
  struct Row {
    Creature creature;
    const char* name;
    Rgba colour;
    float textTop; // virtual units, as the counters are placed
  };
  const Row rows[] = {{Creature::Ogre, "Ogre", {1.0f, 0.35f, 0.25f}, 155},
                      {Creature::Spider, "Spider", {0.4f, 0.7f, 1.0f}, 240},
                      {Creature::Gazer, "Gazer", {0.85f, 0.55f, 1.0f}, 330},
                      {Creature::Tusker, "Tusker", {0.5f, 1.0f, 0.4f}, 420}};
  for (const Row& row : rows) {
    const float top = (row.textTop - 15) * kUnit, bottom = (row.textTop + 55) * kUnit;
    panel(canvas, 185 * kUnit, top, 945 * kUnit, bottom, 0.84f, {row.colour.r, row.colour.g, row.colour.b, 0.75f});
    const int side = static_cast<int>(96 * kUnit);
    const float middle = (top + bottom) / 2;
    canvas.glow(245 * kUnit, middle, side * 0.35f, row.colour, 0.3f);
    drawImage(canvas, paintCreature(row.creature, side), static_cast<int>(245 * kUnit - side / 2.0f),
              static_cast<int>(middle - side / 2.0f));
    canvas.text(content::boldFont(), 20, row.name, 350 * kUnit, middle - 12, lighter(row.colour, 0.4f), row.colour);
  }
  // The total: its own plate, the label to the left of the centred sum.
  panel(canvas, 610 * kUnit, 488 * kUnit, 945 * kUnit, 556 * kUnit, 0.7f, {1.0f, 0.8f, 0.3f, 0.9f});
  const int totalSize = 44;
  const float labelRight = 775 * kUnit;
  canvas.textLeft(content::boldFont(), totalSize, "TOTAL",
                  labelRight - content::Canvas::textWidth(content::boldFont(), totalSize, "TOTAL"), 497 * kUnit,
                  kGoldTop, kGoldBottom);
  figure(canvas, Creature::Hero, 40, 560, 190, {1.0f, 0.8f, 0.1f});
  return canvas;
}

} // namespace menus
