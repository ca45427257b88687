// The game's mark for the desktop menu and the window: balls of four player
// colours piled on one bevelled hexagon, a cell about to burst.
#include <cmath>

#include "content/common/icon_set.h"
#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Point;
using content::Rgba;

// A flat-topped hexagon (as the board's cells stand) around (cx, cy).
std::vector<Point> hexagon(float cx, float cy, float radius) {
  std::vector<Point> points;
  for (int i = 0; i < 6; ++i) {
    const float angle = kPi / 3 * i;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return points;
}

Canvas iconCanvas(int side) {
  Canvas c(side, side, {0, 0, 0, 0});
  const float s = float(side), mid = s / 2;
  // Rim, a bevel lit from the upper left, then the face.
  c.fillPolygon(hexagon(mid, mid, 0.495f * s), {0.04f, 0.05f, 0.09f});
  c.fillPolygon(hexagon(mid - 0.008f * s, mid - 0.010f * s, 0.455f * s), {0.62f, 0.70f, 0.86f});
  c.fillPolygon(hexagon(mid + 0.008f * s, mid + 0.010f * s, 0.455f * s), {0.10f, 0.12f, 0.20f});
  c.fillPolygon(hexagon(mid, mid, 0.435f * s), {0.20f, 0.25f, 0.42f});
  c.glow(mid, mid * 0.92f, 0.22f * s, {0.45f, 0.55f, 1.0f}, 0.55f);

  // Four balls in a diamond, drawn from the back to the front.
  const float r = 0.135f * s;
  struct Ball {
    float x, y;
    int player;
  };
  const Ball balls[] = {{0.0f, -0.15f, 5}, {-0.16f, 0.0f, 0}, {0.16f, 0.0f, 2}, {0.0f, 0.15f, 1}};
  for (const Ball& b : balls) c.shadow(mid + b.x * s + 0.03f * s, mid + b.y * s + 0.04f * s, r * 1.15f, 0.55f);
  for (const Ball& b : balls) c.ball(mid + b.x * s, mid + b.y * s, r, kPlayerColours[b.player]);
  return c;
}

} // namespace

void paintIcon(const content::OutputFolder& out) { content::writeIconSet(out, iconCanvas); }

} // namespace vorla_pictures
