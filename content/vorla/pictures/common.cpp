#include <cmath>

#include "content/common/image_encoders.h"
#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {

const content::Rgba kPlayerColours[7] = {{1, 0.08f, 0.08f}, {0.1f, 0.9f, 0.15f}, {0.15f, 0.3f, 1}, {1, 0.15f, 1},
                                         {1, 0.45f, 0.05f}, {1, 0.95f, 0.1f},    {0.1f, 0.95f, 1}};

void save(const content::OutputFolder& out, const std::string& name, const content::Canvas& canvas) {
  out.write("images/" + name, content::encodeBmp24(canvas.image()));
}

namespace {

struct Neighbour {
  int dx, dy;    // offset of its centre in pixels
  bool winsTies; // it comes first in the board's lookup order
};

const Neighbour kNeighbours[6] = {{0, -54, true},   {0, 54, false},   {47, 27, false},
                                  {47, -27, false}, {-47, -27, true}, {-47, 27, true}};

} // namespace

CellDepth cellDepth(int x, int y) {
  constexpr int kCentre = 31;
  const int dx = x - kCentre, dy = y - kCentre;
  CellDepth depth{1e9f, 0, 0};
  for (const Neighbour& n : kNeighbours) {
    const int twiceMargin = n.dx * n.dx + n.dy * n.dy - 2 * (dx * n.dx + dy * n.dy);
    const float length = std::hypot(float(n.dx), float(n.dy));
    // A pixel on the boundary belongs to whichever cell the lookup meets first.
    const float inside = twiceMargin == 0 ? (n.winsTies ? -0.01f : 0.01f) : twiceMargin / (2 * length);
    if (inside < depth.inside) depth = {inside, n.dx / length, n.dy / length};
  }
  return depth;
}

} // namespace vorla_pictures
