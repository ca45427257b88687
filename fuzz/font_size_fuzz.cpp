// Feeds arbitrary bytes to the font width reader and measures text with the
// result: every glyph index must stay inside whatever table was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nibbla/engine/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nibbla::FontWidths parsed = nibbla::parseFontWidths(text, "fuzz.dat");
  nibbla::BitmapFont font;
  font.setWidths(std::move(parsed.widths));
  (void)font.textWidth(text, 32.0f);
  return 0;
}
