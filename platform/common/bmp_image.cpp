// Windows bitmap reader: every header field, mask, palette index and row is
// checked against the file before use.
#include "platform/common/image.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace platform {

namespace {

// 256 MiB, tested before loadBmp allocates room for the file.
constexpr uintmax_t kMaxBmpFileBytes = uintmax_t(1) << 28;

// Little-endian reads with the bounds checked against the whole file.
class BmpBytes {
public:
  // Keeps a view and a reference, so the bytes and the name must outlive the reader.
  BmpBytes(std::span<const std::byte> bytes, const std::string& name) : m_bytes(bytes), m_name(name) {}

  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(m_name + ": " + what); }
  size_t size() const { return m_bytes.size(); }
  // The wider reads are built from this one, so their bytes are all bounds-checked; 0x34 0x12
  // reads as 0x1234 through u16.
  uint8_t u8(size_t at) const {
    if (at >= m_bytes.size()) fail("cut short at byte " + std::to_string(at));
    return static_cast<uint8_t>(m_bytes[at]);
  }
  uint32_t u16(size_t at) const { return u8(at) | uint32_t(u8(at + 1)) << 8; }
  uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
  int32_t i32(size_t at) const { return static_cast<int32_t>(u32(at)); }

private:
  std::span<const std::byte> m_bytes;
  const std::string& m_name;
};

// One colour channel packed into a pixel word by a bit mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    // A zero mask has no set bit for the shift loop to stop at. Mask 0x03E0 gives shift 5 and max
    // 31.
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    max = mask >> shift;
  }
  // Adding 1 to an unbroken run of ones clears them all: 31 & 32 is 0, but 5 & 6 is 4. An absent
  // channel passes too.
  bool contiguous() const { return (max & (max + 1)) == 0; }
  uint8_t of(uint32_t word) const {
    // Scales to 0..255, rounding to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The product
    // needs 64 bits for wide masks.
    return max ? static_cast<uint8_t>((uint64_t((word & mask) >> shift) * 255 + max / 2) / max) : 0;
  }
};

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

} // namespace

// Settles the layout first (header, masks, palette, room for the rows) and only then allocates and
// converts to RGBA, top row first. Whatever does not fit throws a runtime_error that starts with
// `name`.
Image decodeBmp(std::span<const std::byte> bytes, const std::string& name) {
  const BmpBytes in(bytes, name);
  if (in.size() < 2 || in.u8(0) != 'B' || in.u8(1) != 'M') in.fail("not a BMP file (it does not start with \"BM\")");
  // 26 bytes are the 14-byte file header plus the shortest info header, 12 bytes.
  if (in.size() < 26) in.fail("BMP headers cut short (" + std::to_string(in.size()) + " bytes)");
  const uint32_t dataOffset = in.u32(10);
  const uint32_t headerSize = in.u32(14);
  // The 12-byte header has 16-bit sizes, no compression or palette count field, and 3-byte palette
  // entries.
  const bool core = headerSize == 12;
  const bool known = core || headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
                     headerSize == 124;
  if (!known)
    in.fail("unknown BMP header size " + std::to_string(headerSize));
  if (14 + uint64_t(headerSize) > in.size()) in.fail("BMP header runs past the end of the file");

  // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
  const int64_t width = core ? int64_t(in.u16(18)) : int64_t(in.i32(18));
  const int64_t rawHeight = core ? int64_t(in.u16(20)) : int64_t(in.i32(22));
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -rawHeight : rawHeight;
  checkImageSize(width, height, name);
  const uint32_t bits = in.u16(core ? 24 : 28);
  const uint32_t compression = core ? kRgb : in.u32(30);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    in.fail("unsupported " + std::to_string(bits) + " bits per pixel");
  if (compression == kRle8 || compression == kRle4) in.fail("run-length compressed BMPs are not supported");
  const bool masked = compression == kBitfields || compression == kAlphaBitfields;
  if (compression != kRgb && !masked) in.fail("unknown BMP compression " + std::to_string(compression));
  if (masked && bits != 16 && bits != 32) in.fail("bit masks need 16 or 32 bits per pixel, not " + std::to_string(bits));

  // Masks sit inside the longer headers, or just after the 40-byte one.
  size_t tableAt = 14 + headerSize;
  Channel red, green, blue, alpha;
  if (masked) {
    // Byte 54 serves all header sizes: the longer ones hold the masks exactly where they follow
    // the 40-byte one.
    const size_t masksAt = 14 + 40;
    const bool alphaMask = compression == kAlphaBitfields || headerSize >= 56;
    red = Channel(in.u32(masksAt));
    green = Channel(in.u32(masksAt + 4));
    blue = Channel(in.u32(masksAt + 8));
    if (alphaMask) alpha = Channel(in.u32(masksAt + 12));
    // Only masks behind the 40-byte header push the end of the headers back, by three or four
    // 4-byte words.
    if (headerSize == 40) tableAt += alphaMask ? 16 : 12;
    for (const Channel* c : {&red, &green, &blue, &alpha})
      if (!c->contiguous()) in.fail("BMP colour mask has gaps");
  } else if (bits == 16) {
    // Without masks a 16-bit pixel has five bits per colour; the top bit is ignored and the
    // picture stays opaque.
    red = Channel(0x7C00);
    green = Channel(0x03E0);
    blue = Channel(0x001F);
  }

  std::vector<std::array<uint8_t, 3>> palette;
  if (bits <= 8) {
    const uint32_t used = core ? 0 : in.u32(46);
    const uint32_t full = 1u << bits;
    // Also limits the resize below to 256 entries.
    if (used > full) in.fail("palette of " + std::to_string(used) + " colours for " + std::to_string(bits) + "-bit pixels");
    const size_t entryBytes = core ? 3 : 4;
    // A count of 0 stands for the full palette, 16 colours at 4 bits.
    palette.resize(used ? used : full);
    if (tableAt + palette.size() * entryBytes > in.size()) in.fail("BMP palette runs past the end of the file");
    for (size_t i = 0; i < palette.size(); ++i) {
      const size_t at = tableAt + i * entryBytes;
      // Entries are stored blue, green, red; a fourth byte is skipped.
      palette[i] = {in.u8(at + 2), in.u8(at + 1), in.u8(at)};
    }
    tableAt += palette.size() * entryBytes;
  }
  // A gap between the headers and the pixels is allowed, an overlap is not.
  if (dataOffset < tableAt) in.fail("pixel data offset " + std::to_string(dataOffset) + " lies inside the headers");

  // Every row is padded to four bytes; the last row's padding may be missing.
  const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
  // Five pixels of 24 bits need 15 bytes, while a padded row takes 16.
  const uint64_t lastRowBytes = (uint64_t(width) * bits + 7) / 8;
  // Done before the pixels are allocated, so a short file claiming a huge picture fails cheaply.
  if (uint64_t(dataOffset) + rowBytes * (height - 1) + lastRowBytes > in.size())
    in.fail("pixel data at offset " + std::to_string(dataOffset) + " runs past the end of the file (" +
            std::to_string(in.size()) + " bytes for " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels)");

  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<size_t>(width * height) * 4);
  bool anyAlpha = false;
  for (int64_t row = 0; row < height; ++row) {
    const size_t at = dataOffset + static_cast<size_t>(row * rowBytes);
    // Rows normally run bottom up: of three, the first stored one lands at y = 2.
    const int y = static_cast<int>(topDown ? row : height - 1 - row);
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.at(x, y);
      p[3] = 255;
      if (bits <= 8) {
        const size_t bit = size_t(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and shifts
        // by 4, and x = 3 takes the low half of the same byte.
        const uint32_t index = (in.u8(at + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The palette may hold fewer colours than the bit depth can address.
        if (index >= palette.size())
          in.fail("pixel uses colour " + std::to_string(index) + " of a " + std::to_string(palette.size()) +
                  "-colour palette");
        std::copy(palette[index].begin(), palette[index].end(), p);
      } else if (bits == 24) {
        const size_t px = at + size_t(x) * 3;
        p[0] = in.u8(px + 2);
        p[1] = in.u8(px + 1);
        p[2] = in.u8(px);
      } else if (bits == 32 && !masked) {
        const size_t px = at + size_t(x) * 4;
        p[0] = in.u8(px + 2);
        p[1] = in.u8(px + 1);
        p[2] = in.u8(px);
      } else {
        // Left for this branch are 16-bit pixels, with given or default masks, and 32-bit ones
        // with masks.
        const uint32_t word = bits == 16 ? in.u16(at + size_t(x) * 2) : in.u32(at + size_t(x) * 4);
        p[0] = red.of(word);
        p[1] = green.of(word);
        p[2] = blue.of(word);
        if (alpha.mask) {
          p[3] = alpha.of(word);
          anyAlpha |= p[3] != 0;
        }
      }
    }
  }
  // Writers that fill an alpha mask with zeros mean an opaque picture.
  if (alpha.mask && !anyAlpha)
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

// Turns every failure it detects into a message in `error` and an empty Image; on success `error`
// is left untouched.
Image loadBmp(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  const uintmax_t size = std::filesystem::file_size(path, code);
  if (code) {
    error = path.string() + ": " + code.message();
    return Image{};
  }
  if (size > kMaxBmpFileBytes) {
    error = path.string() + ": file too large for a picture (" + std::to_string(size) + " bytes)";
    return Image{};
  }
  std::vector<std::byte> bytes(static_cast<size_t>(size));
  std::ifstream file(path, std::ios::binary);
  // Fails if the file has become shorter than the size measured above. An empty file reads fine
  // and is then rejected by decodeBmp.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = path.string() + ": cannot read the file";
    return Image{};
  }
  try {
    return decodeBmp(bytes, path.string());
  } catch (const std::runtime_error& e) {
    error = e.what();
    return Image{};
  }
}

} // namespace platform
