/*
 * Runs the whole level load against small files written to a temporary folder, then inspects the
 * game state it fills. Each test writes a map and possibly a block description file, calls the
 * loader with the fixture's context, and counts the objects that came out. A code yields a block
 * or monster only if the block file describes it, and a bad map must leave the state without hero
 * or blocks.
 */
#include "nibbla/world/level_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/nibbla/world/world_fixture.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

namespace fs = std::filesystem;

// A 30 x 30 layout: walls round the 25 x 25 maze, open inside, with the
// given codes placed.
std::string layout(std::initializer_list<std::pair<Cell, int>> codes) {
  // Zero-filled, so rows and columns 25 to 29 outside the maze stay 0.
  int grid[30][30] = {};
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c) grid[r][c] = (r == 0 || c == 0 || r == 24 || c == 24) ? 1 : 0;
  // Placed after the border, so a code given for an edge cell would replace its wall.
  for (const auto& [cell, code] : codes) grid[cell.row][cell.column] = code;
  std::ostringstream text;
  for (auto& row : grid) {
    for (int code : row) text << code << ' ';
    text << '\n';
  }
  return text.str();
}

// Describes two blocks and one monster only, which leaves codes 3 and 102 without a description on
// purpose.
const char* kBlocks = R"(
Block1 = { Xmodel = "wall1.x" Scale = [1 1 1] }
Block2 = { Xmodel = "wall2.x" Pos = [0 0 0] }
Monster1 = { MDLmodel = "monster1.mdl" Pos = [0 -10 0] }
floor_model = "floor1.x"
cloud_texture = "cloud2.jpg"
)";

struct LoaderWorld : WorldFixture {
  fs::path folder = test_support::makeTempFolder("nibbla_levels");
  void write(int level, const std::string& map, const std::string& blocks) {
    fs::create_directories(folder / "cfg");
    // The temporary stream closes at the end of the statement, so the map is fully on disk before
    // the loader reads it.
    std::ofstream(folder / levelFileName(level)) << map;
    if (!blocks.empty()) std::ofstream(folder / blockFileName(level)) << blocks;
  }
};

TEST(LevelLoader, CodesBuildTheirObjects) {
  LoaderWorld w;
  w.write(3,
          layout({{{5, 5}, 99},
                  {{2, 2}, 2},
                  {{3, 3}, 3}, // no third block description: open floor
                  {{7, 7}, 101},
                  {{7, 9}, 102}, // no second monster description: nothing
                  {{9, 9}, 501},
                  {{9, 11}, 503},
                  {{11, 11}, 603},
                  {{12, 12}, 100},
                  {{12, 13}, 200},
                  {{12, 14}, 611}}),
          kBlocks);
  loadLevel(w.game, w.context, w.folder, 3);
  const GameState& g = w.game;
  EXPECT_EQ(nearestCell(g.hero().frame.position), (Cell{5, 5}));
  EXPECT_EQ(g.wallGrid[2][2], 2);
  EXPECT_EQ(g.wallGrid[11][11], 603);
  for (Cell open : {Cell{3, 3}, Cell{5, 5}, Cell{7, 7}, Cell{7, 9}, Cell{9, 9}, Cell{12, 12}, Cell{12, 13}, Cell{12, 14}})
    EXPECT_EQ(g.wallGrid[open.row][open.column], kOpen) << open.row << "," << open.column;
  // A 25 x 25 border has 4 * 24 = 96 cells. The gun at (11, 11) stays in the wall grid but adds no
  // block.
  EXPECT_EQ(g.blocks.size(), 96u + 1); // the border walls and the one breakable block
  ASSERT_EQ(g.monsters.size(), 1u);
  // The height comes from Monster1's Pos in the block file.
  EXPECT_FLOAT_EQ(g.monsters[0]->frame.position.y, -10);
  EXPECT_EQ(g.spawnPoints.size(), 1u);
  EXPECT_EQ(g.monsterCountAtLoad, 1);
  EXPECT_EQ(g.electricTraps.size(), 1u);
  EXPECT_EQ(g.movingTraps.size(), 1u);
  ASSERT_EQ(g.guns.size(), 1u);
  // Code 603 gives kind 603 - 600 = 3.
  EXPECT_EQ(g.guns[0]->kind, 3);
  EXPECT_EQ(g.gunPosts.size(), 1u);
  EXPECT_EQ(g.scene.cloudTexture, "cloud2.jpg");
  // The undescribed code 3 became open floor and so gets food, while the breakable block, the
  // border wall and the gun cell get none.
  EXPECT_EQ(g.foodGrid[3][3], 1);
  EXPECT_EQ(g.foodGrid[2][2], 0);
  EXPECT_EQ(g.foodGrid[0][5], 0);
  EXPECT_EQ(g.foodGrid[11][11], 0);
}

TEST(LevelLoader, AMissingOrShortLevelFileIsNamed) {
  struct Case {
    const char* name;
    std::string map;
  };
  for (const Case& c : {Case{"Missing", ""}, Case{"Short", "1 1 1\n"}}) {
    SCOPED_TRACE(c.name);
    LoaderWorld w;
    // An empty map means nothing is written at all, so the first case has no file to open; the
    // second has 3 numbers instead of 900.
    if (!c.map.empty()) w.write(7, c.map, kBlocks);
    try {
      loadLevel(w.game, w.context, w.folder, 7);
      FAIL() << "the level must be refused";
    } catch (const LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find("cfg/map7.lev"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(w.game.hasHero());
    EXPECT_TRUE(w.game.blocks.empty());
  }
}

TEST(LevelLoader, AMissingBlockFileLeavesOnlyOpenFloorAndDefaults) {
  LoaderWorld w;
  w.write(4, layout({{{5, 5}, 99}, {{6, 6}, 101}}), "");
  loadLevel(w.game, w.context, w.folder, 4);
  EXPECT_TRUE(w.game.blocks.empty());
  EXPECT_TRUE(w.game.monsters.empty());
  // Even the border's code 1 turns into open floor when Block1 is not described.
  EXPECT_EQ(w.game.wallGrid[0][0], kOpen);
  // No block file was written here, so this name is the scene's default, not the equal one in
  // kBlocks.
  EXPECT_EQ(w.game.scene.floorModel, "floor1.x");
}

} // namespace
} // namespace nibbla
