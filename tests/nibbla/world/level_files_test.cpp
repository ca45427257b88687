/*
 * Pins down how level text becomes a 30 x 30 grid of codes, which codes survive into the wall
 * layer, and how a missing file is reported. Most grid tests feed generated text to the parser and
 * look up cells by row and column. The name passed along with the text matters only for error
 * messages.
 */
#include "nibbla/world/level_files.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

// `rows` lines of `perLine` numbers; cell (r, c) holds r * 100 + c.
std::string gridText(int rows, int perLine) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    // The last number of a line gets no space, so the carriage return touches it directly and the
    // parser has to treat that as a separator too.
    for (int c = 0; c < perLine; ++c) text += std::to_string(r * 100 + c) + (c + 1 < perLine ? " " : "");
    text += "\r\n";
  }
  return text;
}

TEST(LevelGrid, ReadsThirtyNumbersPerLineRowByRow) {
  const LevelGrid grid = parseLevelGrid(gridText(30, 30) + "trailing text is ignored", "cfg/map1.lev");
  EXPECT_EQ(grid[0][0], 0);
  EXPECT_EQ(grid[3][24], 324);
  EXPECT_EQ(grid[24][29], 2429); // the columns and rows beyond the maze are kept
  EXPECT_EQ(grid[29][29], 2929);
}

TEST(LevelGrid, LineBreaksDoNotMatterOnlyTheOrder) {
  // With a single row each value equals its index, so cell (29, 29) must hold 29 * 30 + 29 = 899.
  const LevelGrid grid = parseLevelGrid(gridText(1, 900), "one_line.lev");
  EXPECT_EQ(grid[1][0], 30); // the 31st number starts row 1
  EXPECT_EQ(grid[29][29], 899);
}

TEST(LevelGrid, DamagedFilesThrowNamingTheFileAndTheFault) {
  struct Case {
    const char* name;
    std::string text;
    const char* fault;
  };
  // "NotANumber" is also far too short, yet the bad word must be the fault reported, not the
  // count. Rows and columns in messages count from 0.
  const Case cases[] = {
      {"Empty", "", "has 0 numbers"},
      {"Short", gridText(29, 30), "has 870 numbers"},
      {"NotANumber", "1 2 x 4", "row 0, column 2: \"x\" is not an integer"},
      {"TrailingLetters", "1 2 3abc", "\"3abc\" is not an integer"},
      {"Huge", "1 99999999999999999999", "too large"},
      {"LonePlus", "+", "is not an integer"},
      {"TwoSigns", "+-5", "is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseLevelGrid(c.text, "cfg/map7.lev");
      ADD_FAILURE() << "no error";
    } catch (const LevelFileError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(message.rfind("cfg/map7.lev: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

TEST(LevelGrid, SignedNumbersAreCodesLikeAnyOther) {
  std::string text = "-5 +7";
  // Starts at 2 because the signed pair already fills two of the 900 cells.
  for (int i = 2; i < 900; ++i) text += " 0";
  const LevelGrid grid = parseLevelGrid(text, "t");
  EXPECT_EQ(grid[0][0], -5);
  EXPECT_EQ(grid[0][1], 7);
}

TEST(LevelGrid, OnlyBlocksAndGunsStayInTheWallLayer) {
  struct Case {
    int code, wall;
  };
  // The values sit on both sides of each limit: 1 to 98 and 601 to 610 are kept, everything else
  // tried becomes 0.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{98, 98}, Case{99, 0}, Case{100, 0}, Case{101, 0},
                       Case{199, 0}, Case{200, 0}, Case{500, 0}, Case{501, 0}, Case{504, 0}, Case{505, 0},
                       Case{600, 0}, Case{601, 601}, Case{610, 610}, Case{611, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(wallLayerCode(c.code), c.wall);
  }
}

TEST(LevelFiles, AMissingFileReadsAsNothing) {
  EXPECT_FALSE(readTextFile(test_support::makeTempFolder("level_files") / "no_such_level.lev"));
  const std::optional<std::string> lights = readTextFile(std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "lights1.txt");
  ASSERT_TRUE(lights);
  EXPECT_EQ(lights->rfind("Ambient ", 0), 0u);
}

} // namespace
} // namespace nibbla
