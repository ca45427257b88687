// Checks the 30 authored levels in the data folder the way the game will
// read them: every level loads, is closed by walls, has one hero start from
// which every food cell can be reached, names only models that exist, and
// follows the difficulty curve documented in content/nibbla/files/cfg/README.md.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

#include "nibbla/world/lights_file.h"
#include "tests/nibbla/world/authored_levels.h"

namespace nibbla {
namespace {

using test::AuthoredLevel;
using test::kSteps;

struct Cell {
  int row = 0, column = 0;
};

// Monsters of kinds 1..4, guns, traps 501..504 and crates (breakable
// blocks) per level: the table of the README.
struct Curve {
  // Indexed by code: monsters[0] counts code 101 and traps[0] counts code 501.
  std::array<int, 4> monsters;
  int guns;
  std::array<int, 4> traps;
  int crates;
};
// Level n is entry n - 1. The fifth entry, for example, asks for three monsters of kind 1 and one
// of kind 4, one gun, one trap each of 501 and 502, and four crates. The counts are compared for
// equality, so adding or removing one of these things in a level means changing its entry too.
constexpr Curve kCurve[test::kLevelCount] = {
    {{2, 0, 0, 0}, 0, {0, 0, 0, 0}, 0},  {{3, 0, 0, 0}, 0, {0, 0, 0, 0}, 2},  {{3, 0, 0, 0}, 0, {1, 0, 0, 0}, 3},
    {{2, 0, 0, 1}, 0, {1, 1, 0, 0}, 4},  {{3, 0, 0, 1}, 1, {1, 1, 0, 0}, 4},  {{3, 0, 0, 1}, 1, {1, 1, 1, 0}, 4},
    {{3, 0, 0, 2}, 1, {1, 1, 0, 1}, 5},  {{2, 0, 1, 2}, 2, {1, 1, 1, 0}, 5},  {{3, 0, 1, 2}, 2, {1, 1, 0, 1}, 5},
    {{3, 0, 1, 2}, 2, {2, 1, 1, 1}, 6},  {{2, 0, 2, 2}, 2, {1, 2, 1, 1}, 6},  {{2, 1, 2, 2}, 3, {2, 1, 1, 1}, 6},
    {{3, 1, 2, 1}, 3, {2, 2, 1, 1}, 6},  {{2, 1, 2, 2}, 3, {2, 2, 1, 1}, 7},  {{2, 1, 2, 3}, 3, {2, 2, 2, 1}, 7},
    {{2, 2, 2, 2}, 3, {2, 2, 1, 2}, 7},  {{2, 2, 2, 3}, 4, {2, 2, 2, 2}, 7},  {{2, 2, 3, 2}, 4, {3, 2, 2, 2}, 8},
    {{2, 2, 3, 2}, 4, {3, 2, 2, 2}, 8},  {{2, 2, 3, 3}, 4, {3, 3, 2, 2}, 8},  {{1, 3, 3, 3}, 5, {3, 3, 2, 2}, 8},
    {{2, 3, 3, 2}, 5, {3, 3, 2, 2}, 9},  {{1, 3, 3, 3}, 5, {3, 3, 3, 2}, 9},  {{2, 3, 3, 3}, 5, {3, 3, 2, 3}, 9},
    {{1, 3, 4, 3}, 6, {4, 3, 3, 3}, 9},  {{2, 3, 4, 2}, 6, {4, 3, 3, 3}, 10}, {{1, 4, 4, 3}, 6, {4, 4, 3, 3}, 10},
    {{2, 3, 4, 3}, 6, {4, 4, 3, 3}, 10}, {{1, 4, 4, 3}, 7, {4, 4, 3, 3}, 10}, {{2, 4, 4, 3}, 7, {4, 4, 4, 4}, 10},
};

// In units a second and units a cell, so a cell takes 70 / 290, or about 0.24 seconds.
constexpr float kHeroSpeed = 290, kCellSize = 70;
constexpr int kMinMonsterPath = 6;
// At that pace the limits correspond to walks of roughly 249 to 621 cells.
constexpr float kMinEatSeconds = 60, kMaxEatSeconds = 150;

bool inMaze(int row, int column) { return row >= 0 && row < kMazeSide && column >= 0 && column < kMazeSide; }
// The bounds test comes first, so callers may ask about a cell one step outside the maze and get
// false. Open means that the wall layer of the code is zero, not that the code itself is.
bool openAt(const LevelGrid& g, int row, int column) { return inMaze(row, column) && wallLayerCode(g[row][column]) == 0; }

// Path lengths over open cells from `from`; -1 where unreachable.
std::array<std::array<int, kMazeSide>, kMazeSide> pathLengths(const LevelGrid& g, Cell from) {
  std::array<std::array<int, kMazeSide>, kMazeSide> d;
  // A std::array starts with indeterminate values here, and -1 doubles as the mark for a cell not
  // yet visited.
  for (auto& row : d) row.fill(-1);
  std::deque<Cell> queue{from};
  d[from.row][from.column] = 0;
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    // A breadth-first search: cells leave the queue in order of distance, so the first length
    // written to a cell is its shortest. openAt has to be asked before d is read, since it is what
    // keeps the index inside the maze.
    for (const auto& [dr, dc] : kSteps)
      if (openAt(g, c.row + dr, c.column + dc) && d[c.row + dr][c.column + dc] < 0) {
        // Set when the cell is queued, not when it is taken out, so that no cell enters the queue
        // twice.
        d[c.row + dr][c.column + dc] = d[c.row][c.column] + 1;
        queue.push_back({c.row + dr, c.column + dc});
      }
  }
  return d;
}

// Cells a simple bot walks to eat everything: always to the nearest food
// left, eating only where it stops. An upper estimate of the eating time.
int greedyEatingWalk(const LevelGrid& g, Cell start) {
  std::array<std::array<bool, kMazeSide>, kMazeSide> food{};
  for (int r = 0; r < kMazeSide; ++r)
    for (int c = 0; c < kMazeSide; ++c) food[r][c] = openAt(g, r, c);
  // All other open cells count as food, including those where a monster or gun stands if their
  // wall layer is zero.
  food[start.row][start.column] = false;
  int steps = 0;
  // Each round measures paths afresh from where the last one ended. Ties go to the first cell in
  // row order, which keeps the result repeatable. In a corridor of columns 1 to 4 with the start
  // at 2, the walk goes to 1, 3 and 4 and costs 1 + 2 + 1 = 4 steps.
  for (Cell at = start;;) {
    const auto d = pathLengths(g, at);
    std::optional<Cell> nearest;
    for (int r = 0; r < kMazeSide; ++r)
      for (int c = 0; c < kMazeSide; ++c)
        if (food[r][c] && d[r][c] >= 0 && (!nearest || d[r][c] < d[nearest->row][nearest->column])) nearest = Cell{r, c};
    // Food that cannot be reached is never chosen, so the loop ends even in a maze with closed-off
    // parts.
    if (!nearest) return steps;
    steps += d[nearest->row][nearest->column];
    food[nearest->row][nearest->column] = false;
    at = *nearest;
  }
}

bool dataFileExists(const std::string& relative) { return std::filesystem::is_regular_file(test::nibblaData() / relative); }

// Every problem of one level, as readable lines.
std::vector<std::string> levelProblems(const AuthoredLevel& level) {
  // Problems are gathered instead of stopping at the first, so one run shows all that is wrong
  // with a level. The one early return is for a wrong number of hero starts.
  std::vector<std::string> problems;
  const auto at = [](int r, int c) { return " at row " + std::to_string(r) + ", column " + std::to_string(c); };
  const LevelGrid& g = level.grid;
  const LevelScene& scene = level.scene;
  if (!level.blockFileError.empty()) problems.push_back(level.blockFileError);

  std::vector<Cell> heroes, monsters;
  for (int r = 0; r < kMazeSide; ++r)
    for (int c = 0; c < kMazeSide; ++c) {
      const int code = g[r][c];
      const bool border = r == 0 || c == 0 || r == kMazeSide - 1 || c == kMazeSide - 1;
      // The border must be the plain wall, code 1. Other block codes are breakable and would let
      // the maze be opened.
      if (border && code != 1) problems.push_back("border cell is " + std::to_string(code) + ", not wall 1" + at(r, c));
      if (code == 99) heroes.push_back({r, c});
      // Codes count from 1: code 7 needs at least seven Block sections, the seventh being
      // blocks[6].
      if (code >= 1 && code <= 98 && static_cast<size_t>(code) > scene.blocks.size())
        problems.push_back("block code " + std::to_string(code) + " has no Block section (would be open floor)" + at(r, c));
      if (code >= 101 && code <= 199) {
        monsters.push_back({r, c});
        if (code > 104) problems.push_back("monster code " + std::to_string(code) + " outside 101..104" + at(r, c));
      }
      const bool known = code == 0 || code == 99 || (code >= 1 && code <= 98) || (code >= 101 && code <= 104) ||
                         (code >= 501 && code <= 504) || (code >= 601 && code <= 610);
      // A code from 105 to 199 is reported twice, here and as a monster code out of range.
      if (!known) problems.push_back("unexpected code " + std::to_string(code) + at(r, c));
      if (code >= 601 && code <= 610) {
        // Only the cell next to the gun, in its starting direction, has to be open.
        const auto [dr, dc] = test::gunFiringStep(code);
        if (!openAt(g, r + dr, c + dc)) problems.push_back("gun " + std::to_string(code) + " fires into a wall" + at(r, c));
      }
    }
  for (int r = 0; r < kLevelFileSide; ++r)
    for (int c = 0; c < kLevelFileSide; ++c)
      if ((r >= kMazeSide || c >= kMazeSide) && g[r][c] != 0) problems.push_back("unused slot is not 0" + at(r, c));
  // The checks on reach, monster distance and eating time all measure from heroes[0], so they need
  // exactly one start.
  if (heroes.size() != 1) {
    problems.push_back(std::to_string(heroes.size()) + " hero starts, need 1");
    return problems;
  }

  const auto d = pathLengths(g, heroes[0]);
  for (int r = 0; r < kMazeSide; ++r)
    for (int c = 0; c < kMazeSide; ++c)
      if (openAt(g, r, c) && d[r][c] < 0) problems.push_back("open cell cannot be reached from the start" + at(r, c));
  // A monster without a path has the length -1 and is passed over here. A length of 5 is reported,
  // 6 is accepted.
  for (const Cell m : monsters)
    if (d[m.row][m.column] >= 0 && d[m.row][m.column] < kMinMonsterPath)
      problems.push_back("monster only " + std::to_string(d[m.row][m.column]) + " cells from the start" + at(m.row, m.column));

  // Steps to seconds: a walk of 290 cells, for example, comes to 290 * 70 / 290 = 70 seconds.
  const float seconds = static_cast<float>(greedyEatingWalk(g, heroes[0])) * kCellSize / kHeroSpeed;
  if (seconds < kMinEatSeconds || seconds > kMaxEatSeconds)
    problems.push_back("eating everything takes about " + std::to_string(static_cast<int>(seconds)) + " s");

  // Entry 0 is the wall itself, so the offset rule for breakable blocks starts at entry 1.
  // Messages use the file's section numbers, which are one higher than the index.
  for (size_t i = 0; i < scene.blocks.size(); ++i) {
    const BlockDesc& b = scene.blocks[i];
    if (!dataFileExists("xfiles/" + b.model)) problems.push_back("Block" + std::to_string(i + 1) + " names missing " + b.model);
    // A shot finds a breakable block only at its cell's exact centre.
    if (i > 0 && (b.pos.x != 0 || b.pos.z != 0)) problems.push_back("breakable Block" + std::to_string(i + 1) + " is offset");
  }
  if (scene.monsters.size() != 4) problems.push_back(std::to_string(scene.monsters.size()) + " Monster sections, need 4");
  for (size_t i = 0; i < scene.monsters.size(); ++i) {
    const MonsterDesc& m = scene.monsters[i];
    const std::string model = "monster" + std::to_string(i + 1) + ".mdl";
    // The order of the sections matters: section n has to name the model of monster kind n.
    if (m.model != model) problems.push_back("Monster" + std::to_string(i + 1) + " is " + m.model + ", not " + model);
    // The floor top is at y -30 and the models' feet about 30 below their origin.
    if (m.pos.y < -2 || m.pos.y > 8) problems.push_back("Monster" + std::to_string(i + 1) + " floats or sinks");
  }
  if (!dataFileExists("xfiles/" + scene.floorModel)) problems.push_back("floor " + scene.floorModel + " is missing");
  if (!dataFileExists("textures/" + scene.cloudTexture)) problems.push_back("cloud " + scene.cloudTexture + " is missing");
  return problems;
}

class AuthoredLevelCheck : public testing::TestWithParam<int> {};

TEST_P(AuthoredLevelCheck, IsPlayable) {
  const int number = GetParam();
  AuthoredLevel level;
  // A missing or damaged file ends the test for this level here, before the empty level could be
  // checked and yield misleading problems.
  ASSERT_NO_THROW(level = test::loadAuthoredLevel(number));
  // ADD_FAILURE does not stop the test, so each problem gets its own line in the report.
  for (const std::string& problem : levelProblems(level)) ADD_FAILURE() << "level " << number << ": " << problem;
}

TEST_P(AuthoredLevelCheck, FollowsTheDifficultyCurve) {
  const int number = GetParam();
  const AuthoredLevel level = test::loadAuthoredLevel(number);
  // The braces zero the counters, which are then raised cell by cell.
  Curve found{};
  for (int r = 0; r < kMazeSide; ++r)
    for (int c = 0; c < kMazeSide; ++c) {
      const int code = level.grid[r][c];
      if (code >= 101 && code <= 104) ++found.monsters[code - 101];
      if (code >= 501 && code <= 504) ++found.traps[code - 501];
      if (code >= 601 && code <= 610) ++found.guns;
      // Code 1 is the wall, so crates start at 2.
      if (code >= 2 && code <= 98) ++found.crates;
    }
  const Curve& want = kCurve[number - 1];
  EXPECT_EQ(found.monsters, want.monsters);
  EXPECT_EQ(found.guns, want.guns);
  EXPECT_EQ(found.traps, want.traps);
  EXPECT_EQ(found.crates, want.crates);
}

// testing::Range leaves out its end, hence the + 1 to reach the last level. The generated names
// run from Level1 to Level30.
INSTANTIATE_TEST_SUITE_P(Levels, AuthoredLevelCheck, testing::Range(1, test::kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(AuthoredLevels, UseEveryWallFloorAndCloud) {
  std::set<std::string> walls, floors, clouds;
  for (int number = 1; number <= test::kLevelCount; ++number) {
    const AuthoredLevel level = test::loadAuthoredLevel(number);
    // Block 0 is the level's wall model; crate models do not count toward the variety of walls.
    if (!level.scene.blocks.empty()) walls.insert(level.scene.blocks[0].model);
    floors.insert(level.scene.floorModel);
    clouds.insert(level.scene.cloudTexture);
  }
  EXPECT_GE(walls.size(), 6u);
  EXPECT_GE(floors.size(), 4u);
  EXPECT_EQ(clouds.size(), 3u);
}

TEST(AuthoredLevels, CheckCatchesTheFaultsItNames) {
  AuthoredLevel level = test::loadAuthoredLevel(1);
  // Level 1 has to start without problems, or a message found below might not come from the
  // changes made here.
  ASSERT_TRUE(levelProblems(level).empty());
  level.grid[0][5] = 0;     // a hole in the border
  // Relies on level 1 having fewer than seven Block sections.
  level.grid[12][12] = 7;   // a block code without a description
  level.scene.monsters[1].model = "monster3.mdl";
  const std::vector<std::string> problems = levelProblems(level);
  const auto mentions = [&](const char* text) {
    // Looks for a part of a message, so the row and column at its end need not be spelled out.
    // Further problems caused by the same changes do no harm.
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("border cell is 0"));
  EXPECT_TRUE(mentions("block code 7 has no Block section"));
  EXPECT_TRUE(mentions("Monster2 is monster3.mdl"));
}

TEST(AuthoredLights, ParseWithAtLeastOneLight) {
  const std::optional<std::string> text = readTextFile(test::nibblaData() / "lights1.txt");
  ASSERT_TRUE(text);
  const SceneLights lights = parseLights(*text, "lights1.txt");
  EXPECT_GE(lights.lights.size(), 1u);
  EXPECT_LE(lights.lights.size(), 8u); // the device has eight lights
}

} // namespace
} // namespace nibbla
