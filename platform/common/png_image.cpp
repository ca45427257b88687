// PNG reading and writing through libpng. Before any pixel memory is taken,
// the header's size must fit the picture budget and the compressed image
// data must be able to hold that many pixels, so a small damaged file can
// never ask for a large buffer.
#include "platform/common/image.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/common/paths.h"

namespace platform {
namespace {

// zlib's deflate expands at most about 1032 to 1 (a run of one byte), so no
// stream can unpack into more than this many bytes per compressed byte.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t be32(std::span<const std::byte> bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         uint32_t(bytes[at + 3]);
}

// Total length of the IDAT chunks (the compressed pixels), walking the chunk
// list as far as it lies inside the bytes.
uint64_t compressedImageBytes(std::span<const std::byte> bytes) {
  uint64_t total = 0;
  size_t at = 8;
  while (at + 8 <= bytes.size()) {
    const uint64_t length = be32(bytes, at);
    const bool idat = bytes[at + 4] == std::byte('I') && bytes[at + 5] == std::byte('D') &&
                      bytes[at + 6] == std::byte('A') && bytes[at + 7] == std::byte('T');
    if (idat) total += std::min<uint64_t>(length, bytes.size() - at - 8);
    if (length + 12 > bytes.size() - at) break;
    at += static_cast<size_t>(length) + 12;
  }
  return total;
}

// Bytes the decompressed rows take at least: one filter byte per row plus the
// packed samples (interlaced pictures take a little more).
uint64_t rawImageBytes(const png_image& png, std::span<const std::byte> bytes) {
  const unsigned bitDepth = static_cast<unsigned>(bytes[24]);
  const unsigned channels = PNG_IMAGE_SAMPLE_CHANNELS(png.format);
  const uint64_t rowBits = uint64_t(png.width) * (png.format & PNG_FORMAT_FLAG_COLORMAP ? 1 : channels) * bitDepth;
  return uint64_t(png.height) * (1 + (rowBits + 7) / 8);
}

} // namespace

Image decodePng(std::span<const std::byte> bytes, const std::string& name) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw std::runtime_error(name + ": not a readable PNG (" + png.message + ")");
  // libpng has read the signature and the header chunk (bit depth at byte 24).
  const uint64_t raw = rawImageBytes(png, bytes);
  const uint64_t compressed = compressedImageBytes(bytes);
  png.format = PNG_FORMAT_RGBA;
  try {
    checkImageSize(png.width, png.height, name);
    if (raw > compressed * kMaxInflateRatio)
      throw std::runtime_error(name + ": " + std::to_string(compressed) + " bytes of image data cannot hold " +
                               std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels");
  } catch (...) {
    png_image_free(&png);
    throw;
  }
  Image image;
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

Image loadPng(const std::filesystem::path& path, std::string& error) {
  const auto bytes = readFileBytes(path);
  if (!bytes) {
    error = path.string() + ": cannot be read";
    return Image{};
  }
  try {
    return decodePng(*bytes, path.string());
  } catch (const std::runtime_error& e) {
    error = e.what();
    return Image{};
  }
}

std::string encodePng(const Image& image, PngCompression compression) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (compression == PngCompression::Fast) png.flags |= PNG_IMAGE_FLAG_FAST;
  if (image.empty()) throw std::runtime_error("cannot encode the PNG: no pixels");
  // Room for the worst case, so the picture is compressed once: asking for
  // the exact size first compresses it twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(std::string("cannot encode the PNG: ") + png.message);
  out.resize(size);
  return out;
}

bool writePng(const std::filesystem::path& path, const Image& image, std::string& error,
              PngCompression compression) {
  try {
    return writeFileAtomic(path, encodePng(image, compression), error);
  } catch (const std::runtime_error& e) {
    error = path.string() + ": " + e.what();
    return false;
  }
}

} // namespace platform
