/*
 * Turns the bytes of a bitmap file into a platform::Image of tightly packed 8-bit RGBA rows. It
 * first reads a few header fields itself and rejects files whose declared size is unreasonable or
 * larger than the data present. Only then does SDL decode the bytes and convert them to one pixel
 * format, from which the rows are copied out. Each failure throws with the caller's name in front.
 */
#include "platform/nibbla/bmp_image.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace nibbla_platform {

platform::Image decodeBmp(std::span<const std::byte> bytes, const std::string& name) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw std::runtime_error(name + ": file too large");
  // SDL pads a file cut short with black; a texture should say it is damaged.
  constexpr size_t kHeaders = 14 + 40;
  // The field reads below have no bounds checks of their own; the last touches byte 33, so 54
  // bytes cover them.
  if (bytes.size() < kHeaders) throw std::runtime_error(name + ": BMP headers cut short");
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  };
  const uint32_t dataOffset = u32(10);
  if (dataOffset >= bytes.size()) throw std::runtime_error(name + ": BMP pixel data lies past the end of the file");
  // Check the declared size before SDL allocates for it: a few damaged header
  // bytes could otherwise ask for gigabytes.
  const int64_t width = static_cast<int32_t>(u32(18));
  // A negative height marks rows stored top to bottom. Widening to 64 bits first keeps the
  // negation below from overflowing, even for the lowest 32-bit value.
  const int64_t height = static_cast<int32_t>(u32(22));
  const int64_t absHeight = height < 0 ? -height : height;
  if (width <= 0 || absHeight == 0 || width > 16384 || absHeight > 16384 || width * absHeight > (int64_t(1) << 24))
    throw std::runtime_error(name + ": BMP size " + std::to_string(width) + " x " + std::to_string(height) +
                             " out of range");
  const uint32_t bitsPerPixel = static_cast<uint32_t>(bytes[28]) | static_cast<uint32_t>(bytes[29]) << 8;
  const uint32_t compression = u32(30);
  // Run-length compressed rows have no size computable from the width, so they skip the length
  // check.
  const bool uncompressed = compression == 0 || compression == 3;
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, giving 103 / 32 = 3 words, or
  // 12 bytes.
  const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  if (uncompressed && rowBytes * absHeight > static_cast<int64_t>(bytes.size() - dataOffset))
    throw std::runtime_error(name + ": BMP pixel data cut short");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw std::runtime_error(name + ": " + SDL_GetError());
  // The 1 makes SDL close `rw` whether or not loading succeeds.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(SDL_LoadBMP_RW(rw, 1), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error(name + ": not a readable BMP (" + SDL_GetError() + ")");
  // Packed ABGR lies in memory as R, G, B, A on a little-endian machine.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
  if (!rgba) throw std::runtime_error(name + ": cannot convert BMP (" + SDL_GetError() + ")");
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > 16384 || rgba->h > 16384)
    throw std::runtime_error(name + ": picture size out of range");
  platform::Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    // Surface rows may be padded, so step by pitch but copy only width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(image.width) * 4, image.at(0, y));
  }
  return image;
}

} // namespace nibbla_platform
