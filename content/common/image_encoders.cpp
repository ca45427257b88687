/*
 * Turns an RGBA image into the bytes of a BMP, TGA or JPEG file, returned as a string. The BMP and
 * TGA encoders write their headers and pixels by hand in little-endian order, while JPEG goes
 * through libjpeg. Only the TGA keeps alpha.
 */
#include "content/common/image_encoders.h"

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>

namespace content {
namespace {

void putU16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 255);
  out += static_cast<char>((v >> 8) & 255);
}
// Low half first, so the bytes come out little-endian on any machine.
void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

} // namespace

std::string encodeBmp24(const platform::Image& image) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * static_cast<uint32_t>(image.height);
  std::string out;
  out += "BM";
  putU32(out, 54 + dataSize);
  putU32(out, 0);
  putU32(out, 54);
  putU32(out, 40);
  putU32(out, static_cast<uint32_t>(image.width));
  putU32(out, static_cast<uint32_t>(image.height));
  putU16(out, 1);
  putU16(out, 24);
  putU32(out, 0);
  putU32(out, dataSize);
  putU32(out, 2835);
  putU32(out, 2835);
  putU32(out, 0);
  putU32(out, 0);
  // A positive height in the header means the bottom row comes first.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      out += static_cast<char>(p[2]);
      out += static_cast<char>(p[1]);
      out += static_cast<char>(p[0]);
    }
    out.append(rowBytes - static_cast<uint32_t>(image.width) * 3, '\0');
  }
  return out;
}

std::string encodeTga32(const platform::Image& image) {
  std::string out(18, '\0');
  out[2] = 2; // uncompressed true colour
  // Sizes are 16-bit, low byte first: 300 is stored as 44, 1.
  out[12] = static_cast<char>(image.width & 255);
  out[13] = static_cast<char>(image.width >> 8);
  out[14] = static_cast<char>(image.height & 255);
  out[15] = static_cast<char>(image.height >> 8);
  out[16] = 32;
  out[17] = 0x28; // 8 alpha bits, top-left origin
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      out += static_cast<char>(p[2]);
      out += static_cast<char>(p[1]);
      out += static_cast<char>(p[0]);
      out += static_cast<char>(p[3]);
    }
  return out;
}

std::string encodeJpeg(const platform::Image& image, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // libjpeg allocates the buffer, and its pointer and size are final only after
  // jpeg_finish_compress.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // Needs the input colour space set first, and must precede jpeg_set_quality, whose tables it
  // would overwrite.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.at(0, static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  // The buffer belongs to the caller; jpeg_destroy_compress does not release it.
  std::free(buffer);
  return out;
}

} // namespace content
