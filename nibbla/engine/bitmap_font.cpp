/*
 * Turns strings into textured quads cut from a glyph atlas. A character becomes a cell index, the
 * index picks a width fraction, and appendGlyphs uses both to place the quad and to choose its
 * texture coordinates. load supplies the texture and the grid, loadWidths or setWidths the widths;
 * without widths no quad is made. drawText and drawRun collect vertices and pass them to
 * drawGlyphs, which sets the device states and issues one draw call.
 */
#include "nibbla/engine/bitmap_font.h"

#include <charconv>
#include <cmath>

#include "nibbla/engine/blended_quad_states.h"
#include "platform/common/escaped_text.h"
#include "platform/common/paths.h"

namespace nibbla {

using namespace nibbla_platform;

FontWidths parseFontWidths(std::string_view text, std::string_view name) {
  FontWidths out;
  size_t pos = 0;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (true) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    if (pos >= text.size()) break;
    size_t end = pos;
    while (end < text.size() && !isSpace(text[end])) ++end;
    const std::string_view entry = text.substr(pos, end - pos);
    float value = 0;
    const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // The number has to fill the whole entry, so "0.5x" is refused. The range test is a negated
    // "inside", so a NaN, for which each comparison is false, is refused as well.
    if (ec != std::errc() || ptr != entry.data() + entry.size() || !(value >= 0.0f && value <= 1.0f)) {
      out.error = std::string(name) + ": width " + std::to_string(out.widths.size()) + " is \"" +
                  platform::escapedText(entry.substr(0, 20)) + "\", not a number from 0 to 1";
      break;
    }
    out.widths.push_back(value);
    pos = end;
  }
  return out;
}

// Codes 32 to 126 map to c - 32, so 'A' (65) is index 33. Code 63 is left out of the ranges
// because the default gives it the same 31. The German letters start at 96, and index 95 is not
// returned for any character.
int BitmapFont::glyphIndex(unsigned char c) {
  if ((c >= 32 && c <= 62) || (c >= 64 && c <= 126)) return c - 32;
  switch (c) {
  case 228: return 96;  // ä
  case 246: return 97;  // ö
  case 252: return 98;  // ü
  case 223: return 99;  // ß
  case 196: return 100; // Ä
  case 214: return 101; // Ö
  case 220: return 102; // Ü
  default: return 31;   // '?'
  }
}

bool BitmapFont::load(const std::string& textureFile, int columns, int rows, float cellWidth, float cellHeight,
                      const Device& device, const MediaFolders& folders, std::string& error) {
  m_texture = loadTextureFromMedia(device, folders, "textures", textureFile, error);
  // At least one column and one row, because appendGlyphs divides by both and takes the index
  // modulo the columns.
  m_columns = std::max(1, columns);
  m_rows = std::max(1, rows);
  m_cellWidth = cellWidth;
  m_cellHeight = cellHeight;
  return m_texture != nullptr;
}

bool BitmapFont::loadWidths(const std::string& fileName, const MediaFolders& folders, std::string& error) {
  const auto path = findMediaFile(folders, "textures", fileName);
  const auto bytes = path ? platform::readFileBytes(*path) : std::nullopt;
  if (!bytes) {
    error = "textures/" + fileName + ": cannot be read";
    // An unreadable file also discards the widths of an earlier load, so text disappears until
    // widths are set again.
    m_widths.clear();
    return false;
  }
  FontWidths parsed = parseFontWidths({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, path->string());
  m_widths = std::move(parsed.widths);
  error = parsed.error;
  return error.empty();
}

// An index beyond the list has width 0, so a short widths file hides the glyphs at the end, the
// German letters first, and they take no space in the line either.
float BitmapFont::glyphWidth(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_widths.size() ? m_widths[static_cast<size_t>(index)] : 0.0f;
}

float BitmapFont::textWidth(std::string_view text, float charWidth) const {
  float width = 0;
  for (char c : text) width += charWidth * glyphWidth(glyphIndex(static_cast<unsigned char>(c)));
  return width;
}

void BitmapFont::drawText(std::string_view text, float x, float y, float, float charWidth, float charHeight, float r,
                          float g, float b, float a, int alignment, uint32_t sourceBlend, uint32_t destinationBlend,
                          Device& device) const {
  // Shadow and text go to the driver as one draw: a software rasteriser pays
  // per call far more than per glyph.
  std::vector<ScreenVertex> vertices;
  // Two passes, shadow and text, with two triangles per glyph: 2 * 6 = 12 vertices for a
  // character.
  vertices.reserve(text.size() * 12);
  appendText(text, x, y, charWidth, charHeight, r, g, b, a, alignment, vertices);
  drawGlyphs(vertices, sourceBlend, destinationBlend, device);
}

void BitmapFont::appendText(std::string_view text, float x, float y, float charWidth, float charHeight, float r,
                            float g, float b, float a, int alignment, std::vector<ScreenVertex>& out) const {
  // Right and Centre measure the text first: at x 400, a text 100 pixels wide starts at 300 or
  // 350.
  float start = x;
  if (alignment == Right) start = x - textWidth(text, charWidth);
  else if (alignment == Centre) start = x - textWidth(text, charWidth) / 2;
  else if (alignment != Left) return;
  const int alpha = static_cast<int>(a);
  // The shadow goes in first so that the text covers it, and it shares the text's alpha so that
  // both fade together.
  appendGlyphs(text, start + 2, y + 2, charWidth, charHeight, packColor(alpha, 0, 0, 0), out);
  appendGlyphs(text, start, y, charWidth, charHeight,
               packColor(alpha, static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)), out);
}

void BitmapFont::drawRun(std::string_view text, float startX, float y, float charWidth, float charHeight, Color colour,
                         uint32_t sourceBlend, uint32_t destinationBlend, Device& device) const {
  std::vector<ScreenVertex> vertices;
  vertices.reserve(text.size() * 6);
  appendGlyphs(text, startX, y, charWidth, charHeight, colour, vertices);
  drawGlyphs(vertices, sourceBlend, destinationBlend, device);
}

void BitmapFont::appendGlyphs(std::string_view text, float startX, float y, float charWidth, float charHeight,
                              Color colour, std::vector<ScreenVertex>& out) const {
  const float columns = static_cast<float>(m_columns), rows = static_cast<float>(m_rows);
  // The depth test is off, so z only has to lie inside the 0..1 depth range.
  constexpr float kZ = 0.0f;
  float pen = 0;
  for (char c : text) {
    const int k = glyphIndex(static_cast<unsigned char>(c));
    const float w = glyphWidth(k);
    if (w > 0.0f) {
      // Cells are numbered row by row: with 16 columns, index 33 is column 1 of row 2.
      const float column = static_cast<float>(k % m_columns), row = static_cast<float>(k / m_columns);
      // The small insets keep the coordinates off the cell's borders, where linear filtering would
      // mix in the neighbouring glyph.
      const float u0 = (column + 0.01f) / columns, uEnd = (column + 0.99f) / columns;
      const float vTop = (row + 0.06f) / rows, vBottom = (row + 0.99f) / rows;
      const float left = startX + pen, right = left + charWidth * w;
      // The texture span shrinks with the quad, so the glyph is not squashed: charWidth 20 and w
      // 0.5 give a quad 10 pixels wide showing the left half of the cell.
      const float u1 = u0 + (uEnd - u0) * w;
      const ScreenVertex bottomLeft{left, y + charHeight, kZ, 1.0f, colour, u0, vBottom};
      const ScreenVertex topLeft{left, y, kZ, 1.0f, colour, u0, vTop};
      const ScreenVertex bottomRight{right, y + charHeight, kZ, 1.0f, colour, u1, vBottom};
      const ScreenVertex topRight{right, y, kZ, 1.0f, colour, u1, vTop};
      // Both triangles run clockwise on screen, so back-face culling treats them alike.
      out.insert(out.end(), {bottomLeft, topLeft, bottomRight, bottomRight, topLeft, topRight});
    }
    pen += charWidth * w;
  }
}

void BitmapFont::drawGlyphs(const std::vector<ScreenVertex>& vertices, uint32_t sourceBlend, uint32_t destinationBlend,
                            Device& device) const {
  if (vertices.empty()) return;
  setBlendedQuadStates(device, sourceBlend, destinationBlend, false);
  // Texture and vertex colour are multiplied, in alpha too, so black vertices turn the same glyph
  // into its shadow.
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  device.setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  device.setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
  device.setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  device.setTexture(0, m_texture.get());
  device.drawPrimitiveUP(PrimitiveType::TriangleList, static_cast<uint32_t>(vertices.size() / 3), vertices.data(),
                         sizeof(ScreenVertex));
  // Depth test and depth writes, switched off above, are turned on again whatever they were
  // before. Blending, filtering and the texture operations stay as set here.
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace nibbla
