/*
 * Checks picture decoding and texture building on small files put together byte by byte in memory,
 * plus one JPEG from the game data. The helpers build TGA, BMP and PNG bytes, and well-formed and
 * damaged variants go through the same decodeImageFile call in tables of cases. Good files must
 * give the expected size and, where one is listed, the top-left pixel; damaged ones must throw an
 * error naming both the file and the fault. The last two tests cover the mip chain and the halving
 * step, using a null device so no graphics context is needed.
 */
#include "platform/nibbla/texture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>

#include <zlib.h>

#include "platform/common/paths.h"
#include "tests/support/temp_folder.h"

namespace nibbla_platform {
namespace {

using Bytes = std::vector<std::byte>;

Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

// Takes the left side by value, so headers and data can be chained without changing the originals.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An 18-byte Targa header.
Bytes tgaHeader(int mapType, int type, int mapLength, int mapBits, int width, int height, int bits, int descriptor) {
  // Two-byte fields go low byte first. In the descriptor, bit 0x20 says that rows run from the top
  // down, and the low four bits give the number of alpha bits per pixel. The identification length
  // in the first byte is 0, so any colour map or pixels follow straight after the header.
  return bytesOf({0, mapType, type, 0, 0, mapLength & 255, mapLength >> 8, mapBits, 0, 0, 0, 0, width & 255,
                  width >> 8, height & 255, height >> 8, bits, descriptor});
}

// A 24-bit bottom-up BMP of 2 x 1 pixels: red, then blue.
Bytes tinyBmp() {
  // Rows are padded to a multiple of four bytes: two pixels take 6 bytes, so 8 are stored, and 54
  // + 8 gives the file size of 62. The damaged variants further down patch the width at offset 18
  // and the height at offset 22, so the layout must not shift.
  return bytesOf({'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file header
                  40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                  0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // info header
                  0, 0, 255, 255, 0, 0, 0, 0}); // B G R, B G R, row padding
}

void putBigEndian(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::byte>(v >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length in front, so these two are joined
  // before crc32 runs.
  Bytes typed = bytesOf({type[0], type[1], type[2], type[3]}) + data;
  out.insert(out.end(), typed.begin(), typed.end());
  putBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A well-formed 8-bit RGBA PNG whose header claims width x height while its
// image data holds `rows` compressed rows of zeros.
Bytes pngClaiming(uint32_t width, uint32_t height, uint32_t rows) {
  Bytes out = bytesOf({0x89, 'P', 'N', 'G', 13, 10, 26, 10});
  Bytes header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  // Eight bits per channel, colour type 6 for RGBA, then compression, filter and interlace all 0.
  header = header + bytesOf({8, 6, 0, 0, 0});
  putChunk(out, "IHDR", header);
  // Each row starts with a filter byte, followed by 4 bytes per pixel. Rows are counted separately
  // from the height, so the header can claim far more than the data holds: 4096 x 4096 with one
  // row packs just 16385 bytes.
  const std::vector<Bytef> raw(size_t(rows) * (1 + size_t(width) * 4), 0);
  uLongf packedSize = compressBound(raw.size());
  std::vector<Bytef> packed(packedSize);
  // packedSize goes in as the room available and comes back as the length used, which is why the
  // loop below stops there and not at packed.size().
  compress(packed.data(), &packedSize, raw.data(), raw.size());
  Bytes idat;
  for (uLongf i = 0; i < packedSize; ++i) idat.push_back(static_cast<std::byte>(packed[i]));
  putChunk(out, "IDAT", idat);
  putChunk(out, "IEND", {});
  return out;
}

// A file that cannot be read becomes empty bytes, which the decoder refuses, so a missing file
// still fails the test.
Bytes fileBytes(const std::filesystem::path& path) {
  auto bytes = platform::readFileBytes(path);
  return bytes ? *bytes : Bytes{};
}

std::array<int, 4> pixel(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(DecodeImageFile, ReadsEveryFormatTheTexturesUse) {
  const std::filesystem::path png = test_support::makeTempFolder("texture_loader") / "picture.png";
  platform::Image source;
  source.width = 2;
  source.height = 1;
  source.pixels = {10, 20, 30, 40, 50, 60, 70, 80};
  std::string error;
  ASSERT_TRUE(platform::writePng(png, source, error)) << error;

  struct Case {
    const char* name;
    Bytes bytes;
    int width, height;
    std::array<int, 4> first; // top-left pixel
  };
  // TGA stores blue, green, red, so bytes 3, 2, 1, 9 read as {1, 2, 3, 9}. Without alpha bits in
  // the descriptor the fourth byte is ignored and the pixel is opaque. In the bottom-up case the
  // first stored pixel, red, is the lower one, so blue is expected on top. Count byte 0x82 is a
  // run of 2 + 1 = 3 pixels. The colour-mapped pixel is index 1, the white entry of a black and
  // white map.
  const Case cases[] = {
      {"Tga32TopDown", tgaHeader(0, 2, 0, 0, 2, 1, 32, 0x28) + bytesOf({3, 2, 1, 9, 6, 5, 4, 8}), 2, 1, {1, 2, 3, 9}},
      {"Tga32NoAlphaBitsIsOpaque", tgaHeader(0, 2, 0, 0, 1, 1, 32, 0x20) + bytesOf({3, 2, 1, 0}), 1, 1, {1, 2, 3, 255}},
      {"Tga24BottomUp", tgaHeader(0, 2, 0, 0, 1, 2, 24, 0) + bytesOf({0, 0, 255, 255, 0, 0}), 1, 2, {0, 0, 255, 255}},
      {"TgaRunLength", tgaHeader(0, 10, 0, 0, 3, 1, 24, 0x20) + bytesOf({0x82, 0, 255, 0}), 3, 1, {0, 255, 0, 255}},
      {"TgaColourMapped", tgaHeader(1, 1, 2, 24, 1, 1, 8, 0x20) + bytesOf({0, 0, 0, 255, 255, 255, 1}), 1, 1,
       {255, 255, 255, 255}},
      {"TgaGrey", tgaHeader(0, 3, 0, 0, 1, 1, 8, 0x20) + bytesOf({77}), 1, 1, {77, 77, 77, 255}},
      {"Bmp24", tinyBmp(), 2, 1, {255, 0, 0, 255}},
      {"Png", fileBytes(png), 2, 1, {10, 20, 30, 40}},
      {"PngMadeInTheTest", pngClaiming(3, 2, 2), 3, 2, {0, 0, 0, 0}},
      {"Jpeg", fileBytes(std::string(GAMES_DATA_DIR) + "/nibbla/textures/intro.jpg"), 1024, 768, {}},
  };
  // The cases already hold the file's bytes, so it can go before the loop begins.
  std::filesystem::remove(png);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The names carry no file extension, so the format has to be recognised from the bytes
    // themselves.
    const platform::Image image = decodeImageFile(c.bytes, c.name);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    // An all-zero entry means that the pixel is not compared; such cases are checked by size
    // alone.
    if (c.first != std::array<int, 4>{}) {
      EXPECT_EQ(pixel(image, 0, 0), c.first);
    }
  }
}

TEST(DecodeImageFile, DamagedFilesNameTheFileAndWhatIsWrong) {
  const Bytes jpeg = fileBytes(std::string(GAMES_DATA_DIR) + "/nibbla/textures/intro.jpg");
  // Stops right after the IHDR type, before the 13 bytes of header data it announces.
  const Bytes pngSignature = bytesOf({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  const Bytes bmp = tinyBmp();
  Bytes bmpHugeWidth = bmp;
  // Sets the little-endian width to 0x7FFFFFFF, the largest positive 32-bit value.
  bmpHugeWidth[18] = std::byte{0xFF};
  bmpHugeWidth[19] = std::byte{0xFF};
  bmpHugeWidth[20] = std::byte{0xFF};
  bmpHugeWidth[21] = std::byte{0x7F};
  // Found by fuzzing: a width and height each in range whose product asked
  // SDL for 2.5 GB, and a BMP whose rows run past the end of the file.
  Bytes bmpHugeArea = bmp;
  // Writes 0x3D00, or 15616, into both width and height.
  for (const size_t at : {18, 22}) {
    bmpHugeArea[at] = std::byte{0x00};
    bmpHugeArea[at + 1] = std::byte{0x3D};
    bmpHugeArea[at + 2] = std::byte{0x00};
    bmpHugeArea[at + 3] = std::byte{0x00};
  }
  Bytes bmpShortRows = bmp;
  // The height becomes 64, so the rows would take 64 * 8 = 512 bytes while the file holds 8.
  bmpShortRows[22] = std::byte{0x40};
  struct Case {
    const char* name;
    Bytes bytes;
    const char* says;
  };
  // Most cases break one field and leave the rest plausible, so that the intended check is the one
  // that answers. In TgaRunLengthPacketsTooFew, 8192 bytes make at most 2048 packets of 4 bytes,
  // or 262144 pixels, against 1048576 claimed. In TgaRunPastPicture, count byte 0x85 means 6
  // pixels for a picture of 2. TgaMapPastEnd announces 300 entries of 3 bytes and supplies none.
  const Case cases[] = {
      {"Empty", {}, "empty"},
      {"TgaShortHeader", bytesOf({0, 0, 2, 0}), "too short"},
      {"TgaZeroSize", tgaHeader(0, 2, 0, 0, 0, 4, 32, 0), "out of range"},
      {"TgaUnknownType", tgaHeader(0, 7, 0, 0, 1, 1, 32, 0), "image type 7"},
      {"TgaWrongBits", tgaHeader(0, 2, 0, 0, 1, 1, 12, 0), "12 bits"},
      {"TgaTruncatedPixels", tgaHeader(0, 2, 0, 0, 4, 4, 32, 0) + bytesOf({1, 2, 3}), "ends inside"},
      {"TgaIdPastEnd", bytesOf({200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}), "identification"},
      {"TgaRunLengthClaimsTooMuch", tgaHeader(0, 10, 0, 0, 4096, 4096, 24, 0) + bytesOf({0xFF, 1, 2, 3}), "too short"},
      // 2 MB of run-length data claiming 16384 x 16384 once reserved 1 GiB.
      {"TgaRunLengthBeyondBudget", tgaHeader(0, 10, 0, 0, 16384, 16384, 24, 0) + Bytes(2 << 20, std::byte{0xFF}),
       "impossible picture size 16384 x 16384"},
      // A packet of 128 pixels takes a count byte and a 3-byte pixel, so 8 KiB
      // cannot hold a million pixels (the check once allowed 128 per byte).
      {"TgaRunLengthPacketsTooFew", tgaHeader(0, 10, 0, 0, 1024, 1024, 24, 0) + Bytes(8192, std::byte{0xFF}),
       "cannot hold a 1024 x 1024 picture"},
      {"TgaRunPastPicture", tgaHeader(0, 10, 0, 0, 2, 1, 24, 0) + bytesOf({0x85, 1, 2, 3}), "past the end"},
      {"TgaIndexOutsideMap", tgaHeader(1, 1, 1, 24, 1, 1, 8, 0) + bytesOf({0, 0, 0, 5}), "colour index 5"},
      {"TgaMappedWithoutMap", tgaHeader(0, 1, 0, 0, 1, 1, 8, 0) + bytesOf({0}), "without a colour map"},
      {"TgaMapPastEnd", tgaHeader(1, 1, 300, 24, 1, 1, 8, 0), "colour map"},
      {"BmpTruncated", Bytes(bmp.begin(), bmp.begin() + 30), "BMP"},
      {"BmpHugeWidth", bmpHugeWidth, "impossible picture size"},
      {"BmpHugeArea", bmpHugeArea, "impossible picture size"},
      {"BmpRowsPastEnd", bmpShortRows, "runs past the end"},
      {"PngHeaderOnly", pngSignature, "PNG"},
      // A 69-byte file whose header claims 16384 x 16384 once cost 1 GiB.
      {"PngBeyondBudget", pngClaiming(16384, 16384, 0), "impossible picture size 16384 x 16384"},
      {"PngDataTooSmallForSize", pngClaiming(4096, 4096, 1), "cannot hold 4096 x 4096 pixels"},
      {"JpegHeaderOnly", Bytes(jpeg.begin(), jpeg.begin() + 2), "JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("textures/") + c.name + ".img";
    try {
      decodeImageFile(c.bytes, name);
      // Reached when nothing was thrown. It records a failure without stopping, so the remaining
      // cases still run.
      ADD_FAILURE() << "decoded without complaint";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(name), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(CreateTextureFromFile, BuildsTheFullMipChainOrSaysWhyNot) {
  const Device device(false);
  std::string error;
  const auto texture =
      createTextureFromFile(device, std::string(GAMES_DATA_DIR) + "/nibbla/textures/intro.jpg", error);
  ASSERT_TRUE(texture) << error;
  // The longer side decides: 1024 halves ten times to reach 1, which makes 11 levels, while the
  // height gets to 1 earlier and stays there.
  EXPECT_EQ(texture->levels(), 11) << "1024 x 768 down to 1 x 1";
  EXPECT_FALSE(texture->hasAlpha());

  // Failure is reported by a null result and a filled error string, not by an exception.
  EXPECT_FALSE(createTextureFromFile(device, "/nonexistent/sky.jpg", error));
  EXPECT_NE(error.find("/nonexistent/sky.jpg"), std::string::npos);
}

TEST(HalveImage, AveragesBlocksAndStopsAtOnePixel) {
  platform::Image image;
  image.width = 2;
  image.height = 1;
  // Averages per channel: (0 + 100) / 2 = 50, (100 + 200) / 2 = 150, (200 + 0) / 2 = 100. The
  // height is already 1 and must stay 1, not drop to 0.
  image.pixels = {0, 100, 200, 255, 100, 200, 0, 255};
  const platform::Image half = halveImage(image);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(pixel(half, 0, 0), (std::array<int, 4>{50, 150, 100, 255}));
}

} // namespace
} // namespace nibbla_platform
