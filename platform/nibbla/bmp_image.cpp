#include "platform/nibbla/bmp_image.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace nibbla_platform {

platform::Image decodeBmp(std::span<const std::byte> bytes, const std::string& name) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw std::runtime_error(name + ": file too large");
  // SDL pads a file cut short with black; a texture should say it is damaged.
  constexpr size_t kHeaders = 14 + 40;
  if (bytes.size() < kHeaders) throw std::runtime_error(name + ": BMP headers cut short");
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  };
  if (u32(10) >= bytes.size()) throw std::runtime_error(name + ": BMP pixel data lies past the end of the file");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw std::runtime_error(name + ": " + SDL_GetError());
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(SDL_LoadBMP_RW(rw, 1), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error(name + ": not a readable BMP (" + SDL_GetError() + ")");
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
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(image.width) * 4, image.at(0, y));
  }
  return image;
}

} // namespace nibbla_platform
