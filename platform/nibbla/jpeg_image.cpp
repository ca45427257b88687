/*
 * Decodes a JPEG from memory into RGBA pixels with libjpeg. The library reports fatal errors
 * through a callback that must not return, so onError jumps back into decodeJpeg, which frees the
 * decoder and throws instead.
 */
#include "platform/nibbla/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>

namespace nibbla_platform {
namespace {

// base must stay the first member: libjpeg hands back a pointer to it, and onError casts that to
// the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  err->base.format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings are not worth a line each

} // namespace

platform::Image decodeJpeg(std::span<const std::byte> bytes, const std::string& name) {
  platform::Image image;
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = onError;
  err.base.emit_message = onMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(name + ": not a readable JPEG (" + err.message + ")");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, because jpeg_read_header fills in its own default, and before
  // decompression starts. It gives four bytes per pixel, matching the buffer size below.
  info.out_color_space = JCS_EXT_RGBA;
  // Refused before anything is allocated.
  try {
    platform::checkImageSize(info.image_width, info.image_height, name);
    jpeg_start_decompress(&info);
    platform::checkImageSize(info.output_width, info.output_height, name);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  while (info.output_scanline < info.output_height) {
    // Rows are decoded straight into the image, and each read advances output_scanline.
    JSAMPROW row = image.at(0, static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

} // namespace nibbla_platform
