// Draws all 30 authored levels from above into one contact sheet,
// $SCREENSHOT_DIR/levels.png, 6 x 5 plans with their numbers, so a person
// can judge the designs side by side. Colours: walls in their block style's
// colour, crates brown with a cross, floor tinted by floor model with a food
// dot, the hero start yellow, monsters by kind (1 red, 2 blue, 3 purple,
// 4 green), guns dark posts in the wall with a white tick toward where they
// fire (kind 5 magenta-centred), traps cyan diamonds (501 bright, 502 deep;
// 503 with a bar along the row, 504 along the column).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "platform/common/image.h"
#include "tests/nibbla/world/authored_levels.h"

namespace nibbla {
namespace {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr int kCell = 10, kGap = 10, kLabel = 14, kColumns = 6, kRows = 5;
constexpr int kTileWidth = kMazeSide * kCell + kGap, kTileHeight = kLabel + kMazeSide * kCell + kGap;

constexpr Rgb kHero{255, 230, 0}, kFood{250, 240, 170}, kCrate{190, 130, 60}, kCrateMark{90, 55, 20};
constexpr Rgb kGun{60, 60, 66}, kTick{255, 255, 255}, kAiming{230, 60, 230}, kText{255, 255, 255};
constexpr Rgb kMonsters[4] = {{235, 45, 40}, {70, 130, 255}, {185, 70, 230}, {70, 210, 80}};
constexpr Rgb kTraps[4] = {{0, 235, 255}, {0, 120, 200}, {0, 235, 255}, {0, 235, 255}};

Rgb wallColour(const std::string& model) {
  static const std::map<std::string, Rgb> colours = {
      {"wall1.x", {160, 75, 50}},  {"wall2.x", {125, 125, 135}}, {"wall3.x", {95, 120, 165}},
      {"wall4.x", {30, 110, 120}}, {"wall5.x", {45, 120, 45}},   {"wall6.x", {165, 210, 240}}};
  const auto it = colours.find(model);
  return it == colours.end() ? Rgb{200, 0, 0} : it->second;
}

Rgb floorColour(const std::string& model) {
  static const std::map<std::string, Rgb> colours = {
      {"floor1.x", {58, 50, 40}}, {"floor2.x", {30, 55, 28}}, {"floor3.x", {48, 48, 50}}, {"floor4.x", {44, 50, 62}}};
  const auto it = colours.find(model);
  return it == colours.end() ? Rgb{0, 0, 0} : it->second;
}

class Sheet {
public:
  Sheet(int width, int height) {
    m_image.width = width;
    m_image.height = height;
    m_image.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    fill(0, 0, width, height, {12, 12, 16});
  }

  void fill(int x, int y, int w, int h, Rgb c) {
    for (int j = std::max(0, y); j < std::min(m_image.height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(m_image.width, x + w); ++i) {
        uint8_t* p = m_image.at(i, j);
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
      }
  }

  Rgb at(int x, int y) const {
    const uint8_t* p = m_image.at(x, y);
    return {p[0], p[1], p[2]};
  }

  // A number in 3 x 5 pixel digits, each pixel `scale` wide.
  void number(int x, int y, int value, int scale, Rgb c) {
    static constexpr std::array<const char*, 10> kDigits = {"111101101101111", "010110010010111", "111001111100111",
                                                            "111001111001111", "101101111001001", "111100111001111",
                                                            "111100111101111", "111001001001001", "111101111101111",
                                                            "111101111001111"};
    const std::string text = std::to_string(value);
    for (size_t k = 0; k < text.size(); ++k)
      for (int bit = 0; bit < 15; ++bit)
        if (kDigits[text[k] - '0'][bit] == '1')
          fill(x + static_cast<int>(k) * 4 * scale + (bit % 3) * scale, y + (bit / 3) * scale, scale, scale, c);
  }

  const platform::Image& image() const { return m_image; }

private:
  platform::Image m_image;
};

// The top-left pixel of a level's plan.
std::array<int, 2> planOrigin(int level) {
  return {kGap + ((level - 1) % kColumns) * kTileWidth, kGap + ((level - 1) / kColumns) * kTileHeight + kLabel};
}

void drawCell(Sheet& sheet, const test::AuthoredLevel& level, int row, int column, int x, int y) {
  const int code = level.grid[row][column];
  const int mid = kCell / 2;
  const Rgb floor = floorColour(level.scene.floorModel);
  const Rgb wall = wallColour(level.scene.blocks.empty() ? "" : level.scene.blocks[0].model);
  sheet.fill(x, y, kCell, kCell, floor);
  if (code == 1) {
    sheet.fill(x, y, kCell, kCell, wall);
  } else if (code >= 2 && code <= 98) {
    sheet.fill(x + 1, y + 1, kCell - 2, kCell - 2, kCrate);
    for (int i = 2; i < kCell - 2; ++i) {
      sheet.fill(x + i, y + i, 1, 1, kCrateMark);
      sheet.fill(x + kCell - 1 - i, y + i, 1, 1, kCrateMark);
    }
  } else if (code == 99) {
    sheet.fill(x, y, kCell, kCell, kHero);
  } else if (code >= 101 && code <= 104) {
    sheet.fill(x + 2, y + 1, kCell - 4, kCell - 2, kMonsters[code - 101]);
    sheet.fill(x + 1, y + 2, kCell - 2, kCell - 4, kMonsters[code - 101]);
  } else if (code >= 501 && code <= 504) {
    const Rgb c = kTraps[code - 501];
    if (code == 503) sheet.fill(x, y + mid - 1, kCell, 2, c);
    if (code == 504) sheet.fill(x + mid - 1, y, 2, kCell, c);
    for (int i = 0; i < 4; ++i) sheet.fill(x + mid - i, y + mid - 4 + i, 2 * i, 1, c), sheet.fill(x + mid - i, y + mid + 3 - i, 2 * i, 1, c);
  } else if (code >= 601 && code <= 610) {
    // A dark post standing in the wall line.
    sheet.fill(x, y, kCell, kCell, wall);
    sheet.fill(x + 1, y + 1, kCell - 2, kCell - 2, kGun);
    const auto [dr, dc] = test::gunFiringStep(code);
    // The tick runs from the centre across the edge into the cell fired at.
    for (int i = 0; i < kCell / 2 + 3; ++i) sheet.fill(x + mid - 1 + dc * i, y + mid - 1 + dr * i, 2, 2, kTick);
    sheet.fill(x + mid - 2, y + mid - 2, 4, 4, code == 605 ? kAiming : kTick);
  } else {
    sheet.fill(x + mid - 1, y + mid - 1, 2, 2, kFood);
  }
}

TEST(LevelSheet, DrawsEveryLevelAsAPlan) {
  Sheet sheet(kGap + kColumns * kTileWidth, kGap + kRows * kTileHeight);
  std::vector<test::AuthoredLevel> levels;
  for (int number = 1; number <= test::kLevelCount; ++number) {
    levels.push_back(test::loadAuthoredLevel(number));
    const auto [ox, oy] = planOrigin(number);
    sheet.number(ox, oy - kLabel + 1, number, 2, kText);
    for (int r = 0; r < kMazeSide; ++r)
      for (int c = 0; c < kMazeSide; ++c) drawCell(sheet, levels.back(), r, c, ox + c * kCell, oy + r * kCell);
  }

  const char* dir = std::getenv("SCREENSHOT_DIR");
  const std::filesystem::path out = std::filesystem::path(dir ? dir : GAMES_BIN_DIR "/../screenshots") / "levels.png";
  std::filesystem::create_directories(out.parent_path());
  std::string error;
  ASSERT_TRUE(platform::writePng(out, sheet.image(), error)) << error;

  // The sheet shows what the files hold: one hero start per plan, and each
  // monster kind as often as the file places it.
  for (int number = 1; number <= test::kLevelCount; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    const auto [ox, oy] = planOrigin(number);
    int heroes = 0;
    std::array<int, 4> drawn{}, placed{};
    for (int r = 0; r < kMazeSide; ++r)
      for (int c = 0; c < kMazeSide; ++c) {
        const Rgb centre = sheet.at(ox + c * kCell + kCell / 2, oy + r * kCell + kCell / 2);
        heroes += centre == kHero;
        for (int k = 0; k < 4; ++k) drawn[k] += centre == kMonsters[k];
        const int code = levels[number - 1].grid[r][c];
        if (code >= 101 && code <= 104) ++placed[code - 101];
      }
    EXPECT_EQ(heroes, 1);
    EXPECT_EQ(drawn, placed);
  }
  // The label's first digit is drawn above the plan.
  EXPECT_EQ(sheet.at(planOrigin(1)[0] + 2, planOrigin(1)[1] - kLabel + 2), kText);
}

} // namespace
} // namespace nibbla
