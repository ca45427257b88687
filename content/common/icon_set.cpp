#include "content/common/icon_set.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content {
namespace {

constexpr int kOversample = 4;

// Canvas::blend over a transparent canvas leaves premultiplied colour (a
// half-covered pixel holds half its colour and alpha one half), so the box
// filter averages as it stands and divides by alpha once at the end.
platform::Image shrink(const platform::Image& big, int side) {
  platform::Image small;
  small.width = small.height = side;
  small.pixels.resize(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kOversample; ++sy)
        for (int sx = 0; sx < kOversample; ++sx) {
          const uint8_t* p = big.at(x * kOversample + sx, y * kOversample + sy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      uint8_t* q = small.at(x, y);
      const float alpha = sum[3];
      for (int c = 0; c < 3; ++c) q[c] = alpha > 0 ? uint8_t(std::min(255.0f, sum[c] * 255.0f / alpha + 0.5f)) : 0;
      q[3] = uint8_t(alpha / (kOversample * kOversample) + 0.5f);
    }
  return small;
}

} // namespace

void writeIconSet(const OutputFolder& out, const std::function<Canvas(int side)>& paint) {
  for (const int side : kIconSizes) {
    const Canvas big = paint(side * kOversample);
    if (big.width() != side * kOversample || big.height() != side * kOversample)
      throw std::runtime_error("icon painter returned the wrong canvas size for " + std::to_string(side) + " px");
    out.write("icons/" + std::to_string(side) + ".png", platform::encodePng(shrink(big.image(), side)));
  }
}

} // namespace content
