/*
 * Renders one glyph per cell into a fixed grid and records how far each one advances, so text can
 * be drawn from a single texture. The cell index k links everything: it selects the text, the
 * column and row, and the entry in widths. Glyphs are drawn with SDL_ttf, converted to a known
 * byte order and copied as alpha over white. Any failure to open the font or render a glyph
 * throws, and the smart pointers release what was held.
 */
#include "content/nibbla/textures/font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "content/common/canvas.h"

namespace nibbla_content {
namespace {

constexpr int kColumns = 16, kRows = 7, kWidth = 512, kHeight = 256;
// 256 / 7 is about 36.57, so rows do not start on whole pixels and positions are rounded per row.
constexpr float kCellW = 32.0f, kCellH = kHeight / static_cast<float>(kRows);
constexpr int kPointSize = 25;

// The UTF-8 text of each glyph cell in atlas order: printable ASCII from the
// space, an empty cell, then the German letters; the rest stay empty.
std::vector<std::string> glyphTexts() {
  std::vector<std::string> texts(kColumns * kRows);
  // The index is the character code minus 32, so 'A' (65) lands in cell 33. Cell 95 is left empty
  // and the German letters start at 96.
  for (int c = 32; c < 127; ++c) texts[c - 32] = std::string(1, static_cast<char>(c));
  const char* german[] = {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü"};
  for (int i = 0; i < 7; ++i) texts[96 + i] = german[i];
  return texts;
}

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

FontAtlas paintFontAtlas() {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(content::boldFont().c_str(), kPointSize));
  if (!font) throw std::runtime_error(content::boldFont().string() + ": " + TTF_GetError());

  FontAtlas out;
  out.atlas.width = kWidth;
  out.atlas.height = kHeight;
  out.atlas.pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  // Transparent pixels are white too, so texture filtering at glyph edges blends no black into the
  // letters.
  for (size_t i = 0; i < out.atlas.pixels.size(); i += 4) out.atlas.pixels[i] = out.atlas.pixels[i + 1] = out.atlas.pixels[i + 2] = 255;

  const std::vector<std::string> texts = glyphTexts();
  // Empty cells keep width 0, so the list has one entry per cell and its position is the cell
  // index.
  out.widths.assign(texts.size(), 0.0f);
  for (size_t k = 0; k < texts.size(); ++k) {
    if (texts[k].empty()) continue;
    int advance = 0, height = 0;
    TTF_SizeUTF8(font.get(), texts[k].c_str(), &advance, &height);
    const int column = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
    // The glyph starts 1% into its cell and its top sits 6% down, where the
    // font reads its texture rectangle from.
    const int left = column * static_cast<int>(kCellW) + 1;
    const int top = static_cast<int>(std::lround(row * kCellH + 0.06f * kCellH)) - 2;
    // As a fraction of the cell: an advance of 18 pixels gives 20 / 32 = 0.625. The cap keeps wide
    // glyphs inside their cell.
    out.widths[k] = std::min(0.98f, (static_cast<float>(advance) + 2.0f) / kCellW);
    // A space needs its width but has no pixels to copy.
    if (texts[k] == " ") continue;
    std::unique_ptr<SDL_Surface, SurfaceFreer> glyph(
        TTF_RenderUTF8_Blended(font.get(), texts[k].c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyph) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // On little-endian machines this format stores the bytes as R, G, B, A, which is why alpha is
    // read at offset 3.
    std::unique_ptr<SDL_Surface, SurfaceFreer> rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) throw std::runtime_error(SDL_GetError());
    const int cellRight = (column + 1) * static_cast<int>(kCellW);
    const int cellBottom = static_cast<int>((row + 1) * kCellH);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) {
        const int ax = left + x, ay = top + y;
        if (ax >= cellRight || ay < 0 || ay >= cellBottom) continue; // never bleed into a neighbour
        // Rows may be padded, so the step from row to row is pitch, not w * 4.
        const uint8_t alpha = static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        uint8_t* p = out.atlas.at(ax, ay);
        p[3] = std::max(p[3], alpha);
      }
  }
  return out;
}

std::string formatWidths(const std::vector<float>& widths) {
  std::string text;
  char line[32];
  for (float w : widths) {
    // Widths are at most 0.98, so a line such as "0.6250" fits the buffer easily.
    std::snprintf(line, sizeof line, "%.4f\n", static_cast<double>(w));
    text += line;
  }
  return text;
}

} // namespace nibbla_content
