/*
 * Tests the font's glyph lookup, the parsing of its width file, the summing of widths and the
 * placing of drawn text. A character is first turned into a glyph index, and that index selects
 * its width, so the lookup table in the first test underlies the width tests. Most tests use plain
 * numbers; the last one renders into a headless window and measures the pixels read back. The
 * tests on generated data read it through one shared folder description.
 */
#include "nibbla/engine/bitmap_font.h"

#include <gtest/gtest.h>

#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

MediaFolders generatedData() { return {std::string(GAMES_DATA_DIR) + "/nibbla", {}}; }

TEST(BitmapFont, GlyphIndexFollowsTheAtlasOrder) {
  // From space to '~' the index is the code minus 32, so 'A' (65) gives 33. The seven German
  // letters listed take 96 to 102, and the other codes here, control characters included, fall
  // back to 31, the index of '?'.
  const std::pair<unsigned char, int> cases[] = {
      {' ', 0},   {'>', 30},  {'?', 31},  {'@', 32},  {'A', 33},  {'~', 94},  {228, 96},  {246, 97}, {252, 98},
      {223, 99},  {196, 100}, {214, 101}, {220, 102}, {127, 31},  {31, 31},   {0, 31},    {233, 31}, {255, 31}};
  for (const auto& [c, index] : cases) EXPECT_EQ(BitmapFont::glyphIndex(c), index) << "character " << int(c);
}

TEST(BitmapFont, WidthFilesAreChecked) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<float> widths;
    const char* error; // empty when the file is fine
  };
  // Parsing stops at the first bad token and keeps the widths before it: "0.5 abc 0.25" yields
  // only 0.5, and the error counts from zero, so it names width 1. A file without numbers is valid
  // and gives an empty list.
  const Case cases[] = {
      {"Plain", "0.5 0.25\n1\n", {0.5f, 0.25f, 1.0f}, ""},
      {"Empty", "", {}, ""},
      {"OnlySpace", " \n\t\n", {}, ""},
      {"NotANumber", "0.5 abc 0.25", {0.5f}, "width 1 is \"abc\""},
      {"Negative", "0.5 -0.1", {0.5f}, "width 1 is \"-0.1\""},
      {"AboveOne", "1.5", {}, "width 0 is \"1.5\""},
      {"NotFinite", "nan", {}, "width 0 is \"nan\""},
      {"TrailingGarbage", "0.5x", {}, "width 0 is \"0.5x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontWidths parsed = parseFontWidths(c.text, "textures/font_size.dat");
    EXPECT_EQ(parsed.widths, c.widths);
    if (*c.error == '\0') {
      EXPECT_EQ(parsed.error, "");
    } else {
      EXPECT_NE(parsed.error.find("textures/font_size.dat: "), std::string::npos) << parsed.error;
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
}

TEST(BitmapFont, WidthsSumAndMissingGlyphsTakeNoRoom) {
  BitmapFont font;
  // Forty entries cover indices 0 to 39, which is space to 'G'. 'z' has index 90 and so has no
  // width.
  std::vector<float> widths(40, 0.5f);
  widths[33] = 0.75f; // 'A'
  font.setWidths(widths);
  EXPECT_FLOAT_EQ(font.textWidth("AA ", 20), 20 * (0.75f + 0.75f + 0.5f));
  EXPECT_FLOAT_EQ(font.textWidth("", 20), 0.0f);
  EXPECT_FLOAT_EQ(font.textWidth("z", 20), 0.0f); // beyond the 40 widths given
  EXPECT_FLOAT_EQ(font.textWidth("\xe9", 20), 20 * 0.5f); // drawn as '?'
}

TEST(BitmapFont, GeneratedWidthsCoverEveryGlyph) {
  BitmapFont font;
  std::string error;
  ASSERT_TRUE(font.loadWidths("font_size.dat", generatedData(), error)) << error;
  // 112 is 16 times 7, the same two numbers the drawing test passes to load with the atlas.
  ASSERT_EQ(font.widths().size(), 112u);
  EXPECT_GT(font.glyphWidth(BitmapFont::glyphIndex('W')), font.glyphWidth(BitmapFont::glyphIndex('i')));
  for (int c : {int('A'), int('z'), int('0'), int('?'), 228, 223, 220})
    EXPECT_GT(font.glyphWidth(BitmapFont::glyphIndex(static_cast<unsigned char>(c))), 0.2f) << c;
  EXPECT_FALSE(font.loadWidths("missing.dat", generatedData(), error));
  EXPECT_NE(error.find("missing.dat"), std::string::npos);
}

TEST(BitmapFont, AlignedTextLandsWhereAsked) {
  auto window = test_support::openHeadlessWindow(800, 600);
  Device device(true);
  device.setBackBufferSize(800, 600);
  window->beginFrame();
  device.setTarget(window->viewport());
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF303848);
  BitmapFont font;
  std::string error;
  ASSERT_TRUE(font.load("font.tga", 16, 7, 32.0f, 36.571f, device, generatedData(), error)) << error;
  ASSERT_TRUE(font.loadWidths("font_size.dat", generatedData(), error)) << error;

  const auto draw = [&](const char* text, float y, int alignment) {
    font.drawText(text, 400, y, 0, 32, 36, 255, 230, 120, 255, alignment, Blend::SrcAlpha, Blend::InvSrcAlpha, device);
  };
  draw("Left from here", 40, BitmapFont::Left);
  draw("Right up to here", 120, BitmapFont::Right);
  draw("Centred on 400", 200, BitmapFont::Centre);
  draw("never drawn", 280, 4);
  // The literals are split after \xfc and \xdf because a hex escape would otherwise swallow the
  // following 'b' and 'e' as more digits.
  draw("\xc4rger \xfc" "ber Stra\xdf" "en? \xd6l, \xe4\xf6\xdc!", 360, BitmapFont::Centre);
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "bitmap_font");

  // Columns holding the text colour (the yellow, not the shadow) in a band of rows.
  const auto litColumns = [&](int top) {
    // The starting extent is inverted, so a band without a lit pixel keeps -1 as its last column;
    // the "never drawn" check relies on that.
    std::pair<int, int> extent{800, -1};
    for (int y = top; y < top + 36; ++y)
      for (int x = 0; x < 800; ++x)
        if (image.at(x, y)[0] > 200 && image.at(x, y)[2] < 170) extent = {std::min(extent.first, x), std::max(extent.second, x)};
    return extent;
  };
  const auto left = litColumns(40), right = litColumns(120), centred = litColumns(200), none = litColumns(280);
  EXPECT_NEAR(left.first, 400, 4);
  EXPECT_NEAR(right.second, 400, 6);
  EXPECT_NEAR((centred.first + centred.second) / 2.0, 400, 6);
  EXPECT_EQ(none.second, -1);
}

} // namespace
} // namespace nibbla
