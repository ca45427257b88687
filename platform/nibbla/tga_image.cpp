// Targa reader. Layout: an 18-byte header, an identification field, an
// optional colour map, then the pixels (raw, or run-length packets of a
// count byte followed by one pixel repeated or by that many raw pixels).
// A 32-bit picture whose header declares no alpha bits is opaque, because
// many writers leave such an alpha byte at zero.
#include "platform/nibbla/tga_image.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace nibbla_platform {
namespace {

constexpr size_t kHeaderSize = 18;

class Reader {
public:
  Reader(std::span<const std::byte> bytes, const std::string& name) : m_bytes(bytes), m_name(name) {}

  uint8_t byte() {
    need(1, "pixel data");
    return static_cast<uint8_t>(m_bytes[m_pos++]);
  }
  void skip(size_t n, const char* what) {
    need(n, what);
    m_pos += n;
  }
  void need(size_t n, const char* what) const {
    if (n > m_bytes.size() - m_pos) fail(std::string("file ends inside the ") + what);
  }
  size_t remaining() const { return m_bytes.size() - m_pos; }
  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(m_name + ": " + what); }

private:
  std::span<const std::byte> m_bytes;
  const std::string& m_name;
  size_t m_pos = 0;
};

uint16_t le16(std::span<const std::byte> bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

using Rgba = std::array<uint8_t, 4>;

// One stored pixel or map entry of `bits` bits (B, G, R, A order on disk).
Rgba readColour(Reader& in, int bits, bool alpha) {
  switch (bits) {
  case 8: {
    const uint8_t v = in.byte();
    return {v, v, v, 255};
  }
  case 15:
  case 16: {
    const uint8_t low = in.byte();
    const uint16_t v = static_cast<uint16_t>(low | (in.byte() << 8));
    auto expand = [](int five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); };
    const bool opaque = !alpha || bits == 15 || (v & 0x8000);
    return {expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31), static_cast<uint8_t>(opaque ? 255 : 0)};
  }
  case 24: {
    const uint8_t b = in.byte(), g = in.byte(), r = in.byte();
    return {r, g, b, 255};
  }
  default: { // 32
    const uint8_t b = in.byte(), g = in.byte(), r = in.byte(), a = in.byte();
    return {r, g, b, alpha ? a : uint8_t(255)};
  }
  }
}

} // namespace

platform::Image decodeTga(std::span<const std::byte> bytes, const std::string& name) {
  Reader in(bytes, name);
  if (bytes.size() < kHeaderSize) in.fail("too short for a Targa header (" + std::to_string(bytes.size()) + " bytes)");
  const int idLength = static_cast<uint8_t>(bytes[0]);
  const int mapType = static_cast<uint8_t>(bytes[1]);
  const int imageType = static_cast<uint8_t>(bytes[2]);
  const int mapFirst = le16(bytes, 3);
  const int mapLength = le16(bytes, 5);
  const int mapBits = static_cast<uint8_t>(bytes[7]);
  const int width = le16(bytes, 12);
  const int height = le16(bytes, 14);
  const int bits = static_cast<uint8_t>(bytes[16]);
  const int descriptor = static_cast<uint8_t>(bytes[17]);
  const bool alpha = (descriptor & 0x0F) != 0;
  const bool rle = imageType >= 9;
  const int kind = rle ? imageType - 8 : imageType; // 1 mapped, 2 true colour, 3 grey

  if (kind < 1 || kind > 3) in.fail("unsupported Targa image type " + std::to_string(imageType));
  platform::checkImageSize(width, height, name);
  if (mapType > 1) in.fail("unknown colour map type " + std::to_string(mapType));
  if (kind == 1 && mapType != 1) in.fail("colour-mapped picture without a colour map");
  const bool bitsOk = kind == 1 ? (bits == 8 || bits == 16)
                      : kind == 2 ? (bits == 15 || bits == 16 || bits == 24 || bits == 32)
                                  : bits == 8;
  if (!bitsOk) in.fail(std::to_string(bits) + " bits per pixel do not fit image type " + std::to_string(imageType));
  if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
    in.fail("colour map entries of " + std::to_string(mapBits) + " bits");

  in.skip(kHeaderSize, "header");
  in.skip(static_cast<size_t>(idLength), "identification field");
  std::vector<Rgba> palette;
  if (mapType == 1) {
    in.need(static_cast<size_t>(mapLength) * ((mapBits + 7) / 8), "colour map");
    palette.reserve(static_cast<size_t>(mapLength));
    for (int i = 0; i < mapLength; ++i) palette.push_back(readColour(in, mapBits, alpha));
  }

  auto readPixel = [&]() -> Rgba {
    if (kind != 1) return readColour(in, bits, alpha);
    int index = in.byte();
    if (bits == 16) index |= in.byte() << 8;
    index -= mapFirst;
    if (index < 0 || index >= static_cast<int>(palette.size()))
      in.fail("colour index " + std::to_string(index + mapFirst) + " outside the colour map");
    return palette[static_cast<size_t>(index)];
  };

  // Refuse sizes the remaining bytes cannot hold before allocating: a raw
  // pixel takes its stored size, and a run-length packet of at most 128
  // pixels takes a count byte plus one stored pixel.
  const size_t count = static_cast<size_t>(width) * height;
  const size_t pixelBytes = static_cast<size_t>((bits + 7) / 8);
  if (!rle) in.need(count * pixelBytes, "pixel data");
  else if (count > in.remaining() / (1 + pixelBytes) * 128)
    in.fail("file too short: " + std::to_string(in.remaining()) + " bytes of run-length data cannot hold a " + std::to_string(width) +
            " x " + std::to_string(height) + " picture");
  std::vector<Rgba> pixels;
  pixels.reserve(count);
  while (pixels.size() < count) {
    if (!rle) {
      pixels.push_back(readPixel());
      continue;
    }
    const uint8_t packet = in.byte();
    const size_t run = (packet & 0x7F) + 1u;
    if (run > count - pixels.size()) in.fail("run-length packet runs past the end of the picture");
    if (packet & 0x80) {
      const Rgba p = readPixel();
      pixels.insert(pixels.end(), run, p);
    } else {
      for (size_t i = 0; i < run; ++i) pixels.push_back(readPixel());
    }
  }

  // Rows are stored bottom-up unless the descriptor says top-down; columns
  // left to right unless it says right to left.
  const bool topDown = descriptor & 0x20;
  const bool rightToLeft = descriptor & 0x10;
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(count * 4);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const Rgba& p = pixels[static_cast<size_t>(row) * width + col];
      uint8_t* out = image.at(rightToLeft ? width - 1 - col : col, topDown ? row : height - 1 - row);
      std::copy(p.begin(), p.end(), out);
    }
  return image;
}

} // namespace nibbla_platform
