#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/engine/media_files.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// The widths of a font_size.dat: whitespace-separated decimal numbers, one
// per glyph from index 0. Reading stops at the first entry that is not a
// number in 0..1, and `error` then names the file and the entry.
struct FontWidths {
  std::vector<float> widths;
  std::string error;
};
FontWidths parseFontWidths(std::string_view text, std::string_view name);

// All text on screen: glyphs from one atlas texture of columns x rows cells,
// each glyph using a fraction of its cell's width. Text is 8-bit code page
// 1252, so the German letters are single bytes.
class BitmapFont {
public:
  enum Alignment { Left = 1, Right = 2, Centre = 3 };

  // The atlas cell of a character; everything without a cell shows '?'.
  static int glyphIndex(unsigned char c);

  // Loads the atlas from the "textures" folder; false (and `error` says why)
  // when it cannot be read, and text then draws untextured.
  bool load(const std::string& textureFile, int columns, int rows, float cellWidth, float cellHeight,
            const nibbla_platform::Device& device, const MediaFolders& folders, std::string& error);
  // Reads the glyph widths from the "textures" folder; false (and `error`
  // says why) on a missing or damaged file, keeping the widths read before
  // the damage. Glyphs without a width draw nothing.
  bool loadWidths(const std::string& fileName, const MediaFolders& folders, std::string& error);
  void setWidths(std::vector<float> widths) { m_widths = std::move(widths); }

  float glyphWidth(int index) const;
  float textWidth(std::string_view text, float charWidth) const;
  // Draws the text with a black shadow 2 pixels down and right, aligned to x
  // by `alignment` (any other value draws nothing). Coordinates are pixels.
  void drawText(std::string_view text, float x, float y, float depth, float charWidth, float charHeight, float r,
                float g, float b, float a, int alignment, uint32_t sourceBlend, uint32_t destinationBlend,
                nibbla_platform::Device& device) const;
  // The triangles drawText draws, added to `out`, so several texts of one
  // blend go to the driver as one draw (drawGlyphs).
  void appendText(std::string_view text, float x, float y, float charWidth, float charHeight, float r, float g,
                  float b, float a, int alignment, std::vector<nibbla_platform::ScreenVertex>& out) const;
  void drawGlyphs(const std::vector<nibbla_platform::ScreenVertex>& vertices, uint32_t sourceBlend,
                  uint32_t destinationBlend, nibbla_platform::Device& device) const;
  // One run of glyphs starting at startX, without shadow.
  void drawRun(std::string_view text, float startX, float y, float charWidth, float charHeight,
               nibbla_platform::Color colour, uint32_t sourceBlend, uint32_t destinationBlend,
               nibbla_platform::Device& device) const;

  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  float cellWidth() const { return m_cellWidth; }
  float cellHeight() const { return m_cellHeight; }
  const std::vector<float>& widths() const { return m_widths; }

private:
  void appendGlyphs(std::string_view text, float startX, float y, float charWidth, float charHeight,
                    nibbla_platform::Color colour, std::vector<nibbla_platform::ScreenVertex>& out) const;

  std::unique_ptr<nibbla_platform::Texture> m_texture;
  int m_columns = 16, m_rows = 7;
  float m_cellWidth = 32.0f, m_cellHeight = 36.571f;
  std::vector<float> m_widths;
};

} // namespace nibbla
