// PNG pictures written and read back: whichever way the encoder is asked to
// work, the file holds exactly the pixels it was given.
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

#include "platform/common/image.h"

namespace {

TEST(PngImage, EveryCompressionKeepsEveryPixel) {
  // Smooth ramps, where filters pay, beside noise, where they do not, and
  // alpha that varies.
  platform::Image image;
  image.width = 97;
  image.height = 61;
  image.pixels.resize(size_t(image.width) * image.height * 4);
  uint32_t noise = 12345;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      noise = noise * 1103515245u + 12345u;
      uint8_t* p = image.at(x, y);
      p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 4), p[2] = uint8_t(noise >> 24), p[3] = uint8_t(255 - x);
    }
  for (const auto& [name, compression] : {std::pair{"Small", platform::PngCompression::Small},
                                          std::pair{"Fast", platform::PngCompression::Fast}}) {
    SCOPED_TRACE(name);
    const std::string png = platform::encodePng(image, compression);
    const platform::Image back = platform::decodePng(std::as_bytes(std::span(png)), name);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);
  }
}

} // namespace
