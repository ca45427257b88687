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

// Reads a BMP file; on failure returns an empty image and says why in `error`.
Image loadBmp(const std::filesystem::path& path, std::string& error);
// Decodes an uncompressed Windows bitmap (1, 4, 8, 16, 24 or 32 bits per
// pixel, bottom-up or top-down) held in memory. Throws std::runtime_error
// naming `name` and what is wrong.
Image decodeBmp(std::span<const std::byte> bytes, const std::string& name);

// PNG (8-bit RGBA) in memory; on failure says why in `error`.
bool encodePng(const Image& image, std::string& bytes, std::string& error);
bool writePng(const std::filesystem::path& path, const Image& image, std::string& error);
Image loadPng(const std::filesystem::path& path, std::string& error);

// Flips rows (GL reads pictures bottom to top).
void flipVertically(Image& image);

} // namespace platform
