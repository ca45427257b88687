#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/image.h"
#include "tests/support/headless_gl.h"

namespace {

struct PictureCase {
  const char* file;
  int width;
  int height;
  bool colourKeyed; // black is see-through, so opaque dark must stay >= (1,1,1)
};

// Sizes as the game slices them. Pictures drawn additively (glows and
// effect sheets) use black as "no light" and are not colour-keyed.
const PictureCase kPictures[] = {
    {"Target_Hex.bmp", 64, 64, true},
    {"Mouse_Texture.bmp", 256, 32, true},
    {"Text_Texture.bmp", 256, 100, true},
    {"Ball_Texture.bmp", 32, 32, true},
    {"Title_texture.bmp", 256, 64, true},
    {"Effect_StandardGlow.bmp", 144, 256, false},
    {"effect_leftArrow.bmp", 256, 64, false},
    {"effect_RightArrow.bmp", 256, 64, false},
    {"effect_PlayerGlow.bmp", 256, 256, false},
    {"Winner.bmp", 128, 64, false},
    {"Gamecursor_texture.bmp", 256, 256, false},
    {"Text1_Texture.bmp", 256, 256, false},
    {"Text2_Texture.bmp", 256, 256, false},
    {"Special_NewStar.bmp", 32, 32, false},
    {"EFFECT_EXPLOSION.bmp", 256, 256, false},
    {"effect_Light&Fire.bmp", 256, 256, false},
    {"Effect_Water.bmp", 256, 128, false},
    {"Team.bmp", 21, 20, true},
    {"Keystroke.bmp", 200, 200, true},
    {"PLAYER_COMPHUMAN.bmp", 55, 30, true},
    {"vorlatextures.bmp", 448, 448, true},
    {"Button_Standard.bmp", 100, 40, true},
    {"P_Button_Up.bmp", 220, 40, true},
    {"arrows.bmp", 76, 39, true},
    {"arrows1.bmp", 76, 39, true},
    {"vorlamap.bmp", 250, 250, true},
    {"playerlist.bmp", 250, 150, true},
    {"Special_1.bmp", 240, 240, true},
    {"items.bmp", 280, 40, false},
    {"Credits.bmp", 450, 338, false},
    {"backdrop/backdrop1.bmp", 256, 256, false},
    {"backdrop/backdrop2.bmp", 256, 256, false},
    {"backdrop/backdrop3.bmp", 256, 256, false},
    {"backdrop/backdrop4.bmp", 256, 256, false},
};

std::filesystem::path imagesFolder() { return std::filesystem::path(GAMES_DATA_DIR) / "vorla" / "images"; }

platform::Image load(const std::string& file) {
  std::string error;
  platform::Image image = platform::loadBmp(imagesFolder() / file, error);
  EXPECT_TRUE(error.empty()) << error;
  return image;
}

int keyPixels(const platform::Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      count += p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
  return count;
}

TEST(VorlaPictures, EveryPictureHasTheSizeTheGameSlices) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.file);
    const platform::Image image = load(c.file);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
  }
}

// A colour-keyed picture is see-through exactly where it is pure black, so
// its painted parts must never be pure black: a key pixel inside a button,
// panel or tile would punch a hole through it.
struct OpaqueArea {
  const char* file;
  int left, top, right, bottom;
};

const OpaqueArea kOpaqueAreas[] = {
    {"vorlatextures.bmp", 18, 392, 46, 440},   // the empty tile
    {"vorlatextures.bmp", 82, 8, 110, 56},     // player 1, two balls
    {"vorlatextures.bmp", 402, 328, 430, 376}, // player 7, six balls
    {"vorlatextures.bmp", 402, 392, 430, 440}, // six mines
    {"Ball_Texture.bmp", 6, 6, 26, 26},
    {"Button_Standard.bmp", 4, 4, 96, 36},
    {"P_Button_Up.bmp", 4, 4, 216, 36},
    {"arrows.bmp", 4, 4, 33, 35},
    {"arrows1.bmp", 43, 5, 72, 35},
    {"vorlamap.bmp", 4, 4, 246, 246},
    {"playerlist.bmp", 4, 4, 246, 146},
    {"Keystroke.bmp", 4, 4, 196, 196},
    {"Team.bmp", 3, 3, 18, 17},
};

TEST(VorlaPictures, KeyedPicturesHaveNoHolesWherePainted) {
  for (const OpaqueArea& area : kOpaqueAreas) {
    SCOPED_TRACE(area.file);
    const platform::Image image = load(area.file);
    ASSERT_GE(image.width, area.right);
    ASSERT_GE(image.height, area.bottom);
    int holes = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const uint8_t* p = image.at(x, y);
        holes += p[0] == 0 && p[1] == 0 && p[2] == 0;
      }
    EXPECT_EQ(holes, 0);
  }
}

TEST(VorlaPictures, KeyedPicturesLeaveTheirCornersSeeThrough) {
  for (const PictureCase& c : kPictures) {
    if (!c.colourKeyed) continue;
    SCOPED_TRACE(c.file);
    const platform::Image image = load(c.file);
    if (image.empty()) continue;
    EXPECT_GT(keyPixels(image), 0);
    const uint8_t* corner = image.at(0, 0);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
  }
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Top-left corner of a tile in the sheet, as the game cuts it: rows 1-6 hold
// tiles 7-48, row 7 the empty tile and then the mines 49-54.
int tileLeft(int index) { return index == 0 ? 0 : index >= 49 ? (index - 48) * 64 : (index - 7) % 7 * 64; }
int tileTop(int index) { return index == 0 || index >= 49 ? 384 : (index - 7) / 7 * 64; }

// What the pointer picks and what the player sees must agree: every tile's
// painted pixels are exactly the pixels the board's lookup gives to the cell
// the tile stands on.
TEST(VorlaPictures, EveryTileCoversExactlyItsCellsPointerArea) {
  constexpr int kBoardWidth = 723, kBoardHeight = 1199;
  const std::string hitMap = readBytes(std::filesystem::path(GAMES_DATA_DIR) / "vorla/data/Data1.vrl");
  ASSERT_EQ(hitMap.size(), size_t(kBoardWidth) * kBoardHeight);
  const platform::Image sheet = load("vorlatextures.bmp");
  ASSERT_EQ(sheet.width, 448);
  std::vector<int> tiles = {0};
  for (int index = 7; index <= 54; ++index) tiles.push_back(index);
  for (const int column : {5, 8}) {
    const int row = 6, cell = (column - 1) * 15 + row;
    const int left = 47 * (column - 1), top = 54 * (row - 1) + 27 * (column - 1);
    for (const int tile : tiles) {
      SCOPED_TRACE("cell " + std::to_string(cell) + ", tile " + std::to_string(tile));
      int mismatches = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const uint8_t* p = sheet.at(tileLeft(tile) + x, tileTop(tile) + y);
          const bool painted = p[0] || p[1] || p[2];
          const bool hit = static_cast<uint8_t>(hitMap[size_t(top + y) * kBoardWidth + left + x]) == cell;
          mismatches += painted != hit;
        }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

// Pictures the game tints with a player's colour through vertex colours
// must be grey, or one player's glow or ball would come out in the wrong hue.
TEST(VorlaPictures, TintedPicturesAreGrey) {
  for (const char* file : {"Gamecursor_texture.bmp", "Ball_Texture.bmp"}) {
    SCOPED_TRACE(file);
    const platform::Image image = load(file);
    int coloured = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.at(x, y);
        coloured += p[0] != p[1] || p[1] != p[2];
      }
    EXPECT_EQ(coloured, 0);
  }
}

// Lays every picture out on one grey sheet (build/screenshots/) so they
// can be looked over together.
TEST(VorlaPictures, ContactSheet) {
  platform::Image sheet;
  sheet.width = 1200;
  sheet.height = 2200;
  sheet.pixels.assign(size_t(sheet.width) * sheet.height * 4, 64);
  for (size_t i = 3; i < sheet.pixels.size(); i += 4) sheet.pixels[i] = 255;
  int x = 0, y = 0, rowHeight = 0;
  for (const PictureCase& c : kPictures) {
    const platform::Image image = load(c.file);
    if (x + image.width > sheet.width) {
      x = 0;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    for (int py = 0; py < image.height && y + py < sheet.height; ++py)
      for (int px = 0; px < image.width; ++px) std::copy_n(image.at(px, py), 4, sheet.at(x + px, y + py));
    x += image.width + 8;
    rowHeight = std::max(rowHeight, image.height);
  }
  EXPECT_LE(y + rowHeight, sheet.height);
  test_support::saveScreenshot(sheet, "vorla_pictures");
}

} // namespace
