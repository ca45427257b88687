/*
 * Builds textures from decoded images and computes the smaller mip levels. The texture records its
 * size, level count and alpha flag itself, while the pixels go to the renderer, if there is one.
 */
#include "platform/nibbla/texture.h"

#include <algorithm>

#include "platform/nibbla/device_renderer.h"

namespace nibbla_platform {

platform::Image halveImage(const platform::Image& image) {
  platform::Image half;
  half.width = std::max(1, image.width / 2);
  half.height = std::max(1, image.height / 2);
  half.pixels.resize(static_cast<size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    // Clamping matters when a side is 1: both samples then read row 0. An odd side above 1 loses
    // its last line, so height 5 gives 2 rows, from rows 0-1 and 2-3.
    const int y0 = std::min(y * 2, image.height - 1), y1 = std::min(y * 2 + 1, image.height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int x0 = std::min(x * 2, image.width - 1), x1 = std::min(x * 2 + 1, image.width - 1);
      for (int c = 0; c < 4; ++c) {
        const int sum = image.at(x0, y0)[c] + image.at(x1, y0)[c] + image.at(x0, y1)[c] + image.at(x1, y1)[c];
        // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
        half.at(x, y)[c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

std::unique_ptr<Texture> Texture::fromImage(const platform::Image& image, DeviceRenderer* renderer) {
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) return nullptr;
  std::unique_ptr<Texture> texture(new Texture);
  texture->m_width = image.width;
  texture->m_height = image.height;
  int levels = 1;
  // A 5 x 2 image goes to 2 x 1, then 1 x 1, which makes 3 levels.
  for (int w = image.width, h = image.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
    ++levels;
  texture->m_levels = levels;
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) {
      texture->m_hasAlpha = true;
      break;
    }
  if (renderer) texture->m_storage = renderer->createTextureStorage(image, levels);
  return texture;
}

} // namespace nibbla_platform
