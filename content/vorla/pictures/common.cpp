#include <cmath>

#include "content/common/image_encoders.h"
#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {

const content::Rgba kPlayerColours[7] = {{1, 0.08f, 0.08f}, {0.1f, 0.9f, 0.15f}, {0.15f, 0.3f, 1}, {1, 0.15f, 1},
                                         {1, 0.45f, 0.05f}, {1, 0.95f, 0.1f},    {0.1f, 0.95f, 1}};

void save(const content::OutputFolder& out, const std::string& name, const content::Canvas& canvas) {
  out.write("images/" + name, content::encodeBmp24(canvas.image()));
}

std::vector<content::Point> hexagon(float cx, float cy, float scale) {
  // Cells sit 47 apart across and 54 apart down, so the corner radius is
  // about 31.5 and the half height 27.
  const float r = 31.5f * scale, h = 27.0f * scale;
  return {{cx - r, cy}, {cx - r / 2, cy - h}, {cx + r / 2, cy - h},
          {cx + r, cy}, {cx + r / 2, cy + h}, {cx - r / 2, cy + h}};
}

} // namespace vorla_pictures
