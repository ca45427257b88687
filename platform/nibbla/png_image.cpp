/*
 * Turns PNG bytes into an 8-bit RGBA image through libpng's simplified API: the header is read
 * first, then the size is checked and the pixels are decoded.
 */
#include "platform/nibbla/png_image.h"

#include <png.h>
#include <stdexcept>

namespace nibbla_platform {

platform::Image decodePng(std::span<const std::byte> bytes, const std::string& name) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw std::runtime_error(name + ": not a readable PNG (" + png.message + ")");
  png.format = PNG_FORMAT_RGBA;
  // Checked before anything is allocated; the largest size allowed, 16384 x 16384 x 4 bytes, is
  // 2^30 and still fits the 32-bit arithmetic of PNG_IMAGE_SIZE.
  if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
    png_image_free(&png);
    throw std::runtime_error(name + ": picture size out of range");
  }
  platform::Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error(name + ": damaged PNG (" + message + ")");
  }
  return image;
}

} // namespace nibbla_platform
