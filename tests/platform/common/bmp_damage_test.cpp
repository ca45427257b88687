// The BMP reader on good pictures of every supported layout and on damaged
// ones: a damaged file must give an error naming it and what is wrong.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/image.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using Bytes = std::vector<std::byte>;

// BMP numbers are stored low byte first, so 0x1234 becomes 34 12. Bits above the lowest sixteen
// are dropped, and b must already reach past at + 1.
void put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = std::byte(v & 0xFF);
  b[at + 1] = std::byte((v >> 8) & 0xFF);
}
void put32(Bytes& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// A bitmap with a 40-byte header: `palette` entries (B, G, R, 0), optional
// masks after the header, then rows padded to four bytes. `pixelRow(y)`
// gives the packed bytes of file row y (bottom-up unless height < 0).
Bytes makeBmp(int width, int height, int bits, uint32_t compression, const std::vector<uint32_t>& extra,
              const std::function<std::vector<uint8_t>(int)>& pixelRow) {
  // Rounds the row's bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) /
  // 32 is 3, and 3 * 4 gives 12 bytes.
  const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
  const size_t rows = size_t(height < 0 ? -height : height);
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
  // palette entry or mask.
  const size_t dataAt = 14 + 40 + extra.size() * 4;
  // The vector starts zeroed, so header fields not set below and the row padding are 0.
  Bytes b(dataAt + rowBytes * rows);
  b[0] = std::byte('B');
  b[1] = std::byte('M');
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, uint32_t(dataAt));
  put32(b, 14, 40);
  put32(b, 18, uint32_t(width));
  // A negative height is stored as its two's complement bits, so -2 becomes 0xFFFFFFFE.
  put32(b, 22, uint32_t(height));
  put16(b, 26, 1);
  put16(b, 28, uint32_t(bits));
  put32(b, 30, compression);
  // Up to 8 bits `extra` is a palette and its length goes in the header; above that it holds masks
  // and the palette count stays 0.
  if (bits <= 8) put32(b, 46, uint32_t(extra.size()));
  for (size_t i = 0; i < extra.size(); ++i) put32(b, 54 + i * 4, extra[i]);
  for (size_t y = 0; y < rows; ++y) {
    const std::vector<uint8_t> row = pixelRow(int(y));
    // A short row leaves zeros behind it, and bytes beyond the padded row length are ignored.
    for (size_t i = 0; i < row.size() && i < rowBytes; ++i) b[dataAt + y * rowBytes + i] = std::byte(row[i]);
  }
  return b;
}

// 3 x 2, 24 bits, bottom-up: bottom row red, green, blue; top row white, grey, black.
Bytes goodBmp24() {
  return makeBmp(3, 2, 24, 0, {}, [](int y) {
    return y == 0 ? std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0}
                  : std::vector<uint8_t>{255, 255, 255, 128, 128, 128, 0, 0, 0};
  });
}

void expectPixel(const platform::Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
  const uint8_t* p = image.at(x, y);
  EXPECT_EQ(p[0], r);
  EXPECT_EQ(p[1], g);
  EXPECT_EQ(p[2], b);
  EXPECT_EQ(p[3], a);
}

TEST(BmpDecode, TwentyFourBitsBottomUpComesOutTopDown) {
  const platform::Image image = platform::decodeBmp(goodBmp24(), "good.bmp");
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  // File row 0 is the bottom of the picture, so its first pixel comes out at y = 1, and its bytes
  // 0, 0, 255 in B, G, R order are red.
  expectPixel(image, 0, 1, 255, 0, 0);
  expectPixel(image, 2, 1, 0, 0, 255);
  expectPixel(image, 1, 0, 128, 128, 128);
  expectPixel(image, 2, 0, 0, 0, 0);
}

TEST(BmpDecode, NegativeHeightMeansTopDownRows) {
  // File row 0 has red 200 and row 1 is black; a reader that ignored the sign would swap them.
  const Bytes b = makeBmp(1, -2, 24, 0, {}, [](int y) { return std::vector<uint8_t>{0, 0, uint8_t(y ? 0 : 200)}; });
  const platform::Image image = platform::decodeBmp(b, "topdown.bmp");
  ASSERT_EQ(image.height, 2);
  expectPixel(image, 0, 0, 200, 0, 0);
  expectPixel(image, 0, 1, 0, 0, 0);
}

TEST(BmpDecode, PalettedAndMaskedLayouts) {
  // 8-bit: two palette entries (0x00RRGGBB), red then cyan.
  const platform::Image eight = platform::decodeBmp(
      makeBmp(2, 1, 8, 0, {0x00FF0000, 0x0000FFFF}, [](int) { return std::vector<uint8_t>{1, 0}; }), "8.bmp");
  // The pixel bytes are 1 then 0, so the second palette entry comes first.
  expectPixel(eight, 0, 0, 0, 255, 255);
  expectPixel(eight, 1, 0, 255, 0, 0);
  // 1-bit: the first pixel is the highest bit.
  const platform::Image one = platform::decodeBmp(
      makeBmp(9, 1, 1, 0, {0, 0x00FFFFFF}, [](int) { return std::vector<uint8_t>{0x80, 0x80}; }), "1.bmp");
  expectPixel(one, 0, 0, 255, 255, 255);
  expectPixel(one, 1, 0, 0, 0, 0);
  // Nine pixels need a second byte, and pixel 8 is the highest bit of it.
  expectPixel(one, 8, 0, 255, 255, 255);
  // 16-bit 5-6-5 through bit masks: pure green.
  const platform::Image sixteen = platform::decodeBmp(
      makeBmp(1, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, [](int) { return std::vector<uint8_t>{0xE0, 0x07}; }), "16.bmp");
  // The bytes E0 07 form 0x07E0, which sets all six green bits; that largest value, 63, must widen
  // to the full 255.
  expectPixel(sixteen, 0, 0, 0, 255, 0);
  // 32-bit without masks: B, G, R and an unused byte; always opaque.
  const platform::Image thirtyTwo =
      platform::decodeBmp(makeBmp(1, 1, 32, 0, {}, [](int) { return std::vector<uint8_t>{10, 20, 30, 0}; }), "32.bmp");
  expectPixel(thirtyTwo, 0, 0, 30, 20, 10);
  // 32-bit with an alpha mask keeps the alpha.
  const platform::Image alpha = platform::decodeBmp(
      makeBmp(1, 1, 32, 6, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
              [](int) { return std::vector<uint8_t>{10, 20, 30, 77}; }),
      "alpha.bmp");
  // The fourth mask picks out the top byte, so the stored 77 comes through instead of the default
  // 255.
  expectPixel(alpha, 0, 0, 30, 20, 10, 77);
}

struct DamageCase {
  const char* name;
  // Changes the good 78-byte file in place, either by overwriting header fields or by shortening
  // it.
  std::function<void(Bytes&)> damage;
  const char* says; // part of the error message
};

// Each row spoils one aspect of goodBmp24. PixelsCutShort leaves 72 bytes, but the last row's
// pixels end at 54 + 12 + 9 = 75. TallerThanTheData asks for a third row, which would end at 87 of
// 78 bytes. DataOffsetHuge lies so near the 32-bit limit that adding the pixel size in 32 bits
// would wrap to a small number. MostNegativeHeight has no positive counterpart in 32 bits, so it
// cannot simply be negated. A palette of 200 entries would need 800 bytes.
const DamageCase kDamage[] = {
    {"Empty", [](Bytes& b) { b.clear(); }, "not a BMP"},
    {"NotABmp", [](Bytes& b) { b[0] = std::byte('P'); }, "not a BMP"},
    {"HeadersCutShort", [](Bytes& b) { b.resize(20); }, "cut short"},
    {"InfoHeaderCutShort", [](Bytes& b) { b.resize(40); }, "header runs past the end"},
    {"UnknownHeaderSize", [](Bytes& b) { put32(b, 14, 77); }, "header size 77"},
    {"ZeroByZero", [](Bytes& b) { put32(b, 18, 0); put32(b, 22, 0); }, "impossible picture size 0 x 0"},
    {"Huge", [](Bytes& b) { put32(b, 18, 100000); put32(b, 22, 100000); }, "impossible picture size 100000"},
    {"NegativeWidth", [](Bytes& b) { put32(b, 18, uint32_t(-3)); }, "impossible picture size -3"},
    {"MostNegativeHeight", [](Bytes& b) { put32(b, 22, 0x80000000u); }, "impossible picture size"},
    {"TooManyPixels", [](Bytes& b) { put32(b, 18, 16384); put32(b, 22, 16384); }, "pixels at most"},
    {"OddBitDepth", [](Bytes& b) { put16(b, 28, 7); }, "7 bits per pixel"},
    {"RunLength", [](Bytes& b) { put16(b, 28, 8); put32(b, 30, 1); }, "run-length"},
    {"UnknownCompression", [](Bytes& b) { put32(b, 30, 9); }, "compression 9"},
    {"MasksOnTwentyFourBits", [](Bytes& b) { put32(b, 30, 3); }, "bit masks"},
    {"DataOffsetPastTheEnd", [](Bytes& b) { put32(b, 10, 5000); }, "runs past the end of the file"},
    {"DataOffsetHuge", [](Bytes& b) { put32(b, 10, 0xFFFFFFF0u); }, "runs past the end of the file"},
    {"DataOffsetInsideHeader", [](Bytes& b) { put32(b, 10, 20); }, "inside the headers"},
    {"PixelsCutShort", [](Bytes& b) { b.resize(b.size() - 6); }, "runs past the end of the file"},
    {"TallerThanTheData", [](Bytes& b) { put32(b, 22, 3); }, "runs past the end of the file"},
    {"PaletteTooBig", [](Bytes& b) { put16(b, 28, 8); put32(b, 46, 300); }, "palette of 300"},
    {"PalettePastTheEnd", [](Bytes& b) { put16(b, 28, 8); put32(b, 46, 200); }, "palette runs past"},
};

TEST(BmpDecode, DamagedFilesSayWhatIsWrong) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh good file, so damage does not add up.
    Bytes b = goodBmp24();
    c.damage(b);
    try {
      platform::decodeBmp(b, "damaged.bmp");
      ADD_FAILURE() << "decoded a damaged file";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // rfind with position 0 can match only at the start, so this asks for the file name as the
      // very first part of the message.
      EXPECT_EQ(message.rfind("damaged.bmp: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(BmpDecode, PixelBeyondThePaletteIsAnError) {
  // The second pixel asks for entry 9 of a palette with two entries.
  const Bytes b = makeBmp(2, 1, 8, 0, {0x00FF0000, 0x0000FFFF}, [](int) { return std::vector<uint8_t>{0, 9}; });
  EXPECT_THROW(platform::decodeBmp(b, "index.bmp"), std::runtime_error);
}

TEST(BmpDecode, LastRowMayLackItsPadding) {
  Bytes b = goodBmp24();
  // The file now ends at byte 75, exactly where the last pixel does; PixelsCutShort removes three
  // bytes more and must fail.
  b.resize(b.size() - 3); // 3 x 24 bits = 9 bytes, padded to 12
  EXPECT_EQ(platform::decodeBmp(b, "short.bmp").height, 2);
}

class BmpFile : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(m_folder); }
  void TearDown() override { fs::remove_all(m_folder); }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is handed to a reader.
  fs::path write(const std::string& name, const Bytes& bytes) {
    const fs::path path = m_folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  fs::path m_folder = test_support::makeTempFolder("bmp_damage");
};

TEST_F(BmpFile, LoadsAGoodFile) {
  std::string error;
  // loadBmp reports through the error string, which has to stay empty on success.
  const platform::Image image = platform::loadBmp(write("good.bmp", goodBmp24()), error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(image.width, 3);
}

TEST_F(BmpFile, MissingAndDamagedFilesNameThePath) {
  Bytes cut = goodBmp24();
  cut.resize(30);
  // Four ways to fail: no file, a file ending inside its headers, text that is no bitmap, and a
  // folder in place of a file.
  const fs::path paths[] = {m_folder / "missing.bmp", write("cut.bmp", cut), write("text.bmp", Bytes(64, std::byte('x'))),
                            m_folder};
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    std::string error;
    const platform::Image image = platform::loadBmp(path, error);
    EXPECT_TRUE(image.empty());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

} // namespace
