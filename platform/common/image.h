#pragma once
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Pixels in memory: rows top to bottom, 4 bytes per pixel in R, G, B, A order.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// One budget for every picture reader: far above what the games use, low
// enough that a damaged size field can never ask for gigabytes (64 MiB of
// RGBA at most).
inline constexpr int64_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 24;
// Throws std::runtime_error naming `name` unless width x height fits the budget.
void checkImageSize(int64_t width, int64_t height, const std::string& name);

// Reads a BMP file; on failure returns an empty image and says why in `error`.
Image loadBmp(const std::filesystem::path& path, std::string& error);
// Decodes an uncompressed Windows bitmap (1, 4, 8, 16, 24 or 32 bits per
// pixel, bottom-up or top-down) held in memory. Throws std::runtime_error
// naming `name` and what is wrong.
Image decodeBmp(std::span<const std::byte> bytes, const std::string& name);

// Decodes a PNG held in memory (any colour type, converted to 8-bit RGBA).
// Throws std::runtime_error naming `name` and what is wrong.
Image decodePng(std::span<const std::byte> bytes, const std::string& name);
Image loadPng(const std::filesystem::path& path, std::string& error);
// How hard the PNG encoder works. Small suits files that ship; Fast suits
// pictures written while a program or a test waits: a 800 x 600 screen
// takes about a seventh of the time for about 1.4 times the bytes.
enum class PngCompression { Small, Fast };
// Encodes RGBA pixels as a PNG; throws std::runtime_error for an empty image.
std::string encodePng(const Image& image, PngCompression compression = PngCompression::Small);
// Writes the PNG with writeFileAtomic: a crash never leaves half a picture.
bool writePng(const std::filesystem::path& path, const Image& image, std::string& error,
              PngCompression compression = PngCompression::Small);

// Flips rows (GL reads pictures bottom to top).
void flipVertically(Image& image);

} // namespace platform
