/*
 * Checks picture dimensions against the shared budget and turns pictures upside down in place.
 */
#include "platform/common/image.h"

#include <cstring>
#include <stdexcept>

namespace platform {

void checkImageSize(int64_t width, int64_t height, const std::string& name) {
  // The sides are tested first, so the product stays within 2^28: 16384 x 1024 just fits, 16384 x
  // 1025 does not.
  if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide || width * height > kMaxImagePixels)
    throw std::runtime_error(name + ": impossible picture size " + std::to_string(width) + " x " +
                             std::to_string(height) + " (out of range: 1 to " + std::to_string(kMaxImageSide) +
                             " per side, " + std::to_string(kMaxImagePixels) + " pixels at most)");
}

void flipVertically(Image& image) {
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> temp(row);
  // Half the height suffices: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    uint8_t* a = image.at(0, y);
    uint8_t* b = image.at(0, image.height - 1 - y);
    std::memcpy(temp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, temp.data(), row);
  }
}

} // namespace platform
