#pragma once
#include <string>

#include "platform/common/image.h"

namespace content {

// Uncompressed 24-bit BMP (bottom-up rows); alpha is dropped.
std::string encodeBmp24(const platform::Image& image);
// Uncompressed 32-bit TGA with alpha (top-left origin).
std::string encodeTga32(const platform::Image& image);
// Baseline JPEG at the given quality (1-100); alpha is dropped.
std::string encodeJpeg(const platform::Image& image, int quality = 90);

} // namespace content
