// Paints nibbla's icon, the hero's face seen from the front, into icons/:
// the yellow ball with its big blue-eyed look and an open red mouth, in the
// colours of the hero's model skin.
#include <cmath>
#include <exception>
#include <iostream>
#include <vector>

#include "content/common/canvas.h"
#include "content/common/icon_set.h"
#include "content/common/output_folder.h"

namespace {

using content::Canvas;
using content::Point;
using content::Rgba;

constexpr float kPi = 3.14159265f;

std::vector<Point> ellipse(float cx, float cy, float rx, float ry) {
  std::vector<Point> points;
  for (int i = 0; i < 64; ++i) {
    const float angle = 2 * kPi * i / 64;
    points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return points;
}

// The open mouth: the lower half of an ellipse under a gently curved lip.
std::vector<Point> mouth(float cx, float cy, float rx, float ry) {
  std::vector<Point> points;
  for (int i = 0; i <= 32; ++i) {
    const float angle = kPi * i / 32; // 0..pi along the lower edge
    points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  for (int i = 1; i < 32; ++i) {
    const float t = -1 + 2.0f * i / 32; // back along the upper lip, from left to right
    points.push_back({cx + rx * t, cy + 0.18f * ry * (1 - t * t)});
  }
  return points;
}

Canvas iconCanvas(int side) {
  Canvas c(side, side, {0, 0, 0, 0});
  const float s = float(side), mid = s / 2;
  c.ball(mid, mid + 0.02f * s, 0.46f * s, {1.0f, 0.86f, 0.12f});

  c.fillPolygon(mouth(mid, mid + 0.14f * s, 0.27f * s, 0.20f * s), {0.45f, 0.04f, 0.06f});
  c.fillPolygon(ellipse(mid, mid + 0.30f * s, 0.13f * s, 0.05f * s), {0.95f, 0.35f, 0.45f});

  for (const float dir : {-1.0f, 1.0f}) {
    const float ex = mid + dir * 0.15f * s, ey = mid - 0.13f * s;
    c.fillPolygon(ellipse(ex, ey + 0.012f * s, 0.125f * s, 0.155f * s), {0.35f, 0.22f, 0.02f}, 0.6f);
    c.fillPolygon(ellipse(ex, ey, 0.115f * s, 0.145f * s), {1, 1, 1});
    c.fillPolygon(ellipse(ex + dir * 0.02f * s, ey + 0.03f * s, 0.065f * s, 0.08f * s), {0.15f, 0.45f, 1.0f});
    c.fillPolygon(ellipse(ex + dir * 0.02f * s, ey + 0.035f * s, 0.032f * s, 0.042f * s), {0.02f, 0.02f, 0.05f});
    c.fillPolygon(ellipse(ex - 0.02f * s, ey - 0.03f * s, 0.022f * s, 0.022f * s), {1, 1, 1});
  }
  return c;
}

} // namespace

int main(int argc, char** argv) {
  const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
  try {
    content::writeIconSet(content::OutputFolder(args.dataFolder), iconCanvas);
  } catch (const std::exception& e) {
    std::cerr << "nibbla icons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
