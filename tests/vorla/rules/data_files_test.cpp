/*
 * Feeds the data file readers with text and bytes made in memory, then runs lookups on the files
 * the build generated. The parsers take the GameState to fill, the contents and a file name for
 * the error message, so most damaged input is tested without a disk file. The last three tests
 * share one loaded fixture and compare the finished tables with the board geometry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/data_files.h"

namespace {
using namespace vorla;
namespace fs = std::filesystem;

const std::string kGoodConfig = "\"Music loops\",3\n\"Backdrops\",4\n\"Scroll\",8\n\"Costs\"\n1\n2\n3\n4\n5\n6\n7\n";

TEST(DataFiles, ConfigFieldsAreReadInOrder) {
  GameState s;
  ParseConfig(s, kGoodConfig, "Config.vrl");
  EXPECT_EQ(s.MusicLoopCount, 3);
  EXPECT_EQ(s.BackdropCount, 4);
  // The costs are fields 8 to 14, after the fourth label. Each equals its weapon number, so a
  // shift by one field would show.
  for (int w = 1; w <= 7; ++w) EXPECT_EQ(s.WeaponTable[static_cast<size_t>(w)].Cost, w);
}

// Quotes protect a comma, spaces around plain fields are dropped, and a line break separates like
// a comma, with the blank line adding no field.
TEST(DataFiles, SequentialFieldsSplitOnCommasAndLines) {
  EXPECT_EQ(ReadSequentialFields("\"a, b\",1\r\n 2 , x\n\n3"),
            (std::vector<std::string>{"a, b", "1", "2", "x", "3"}));
}

TEST(DataFiles, DamagedConfigNamesTheFileAndTheField) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"Empty", "", "field 2 is missing"},
      {"Short", "\"a\",3,\"b\",4,\"c\",8,\"d\",1,2", "field 10 is missing"},
      {"NotANumber", "\"a\",three", "field 2 should be a whole number"},
      {"NegativeCost", "\"a\",3,\"b\",4,\"c\",8,\"d\",1,2,3,-4,5,6,7", "negative cost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s;
    // EXPECT_THROW could not look at the message, which has to name both file and field.
    try {
      ParseConfig(s, c.text, "data/Config.vrl");
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find("data/Config.vrl"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(DataFiles, LookupFilesOfTheWrongSizeOrWithBadIndicesAreRefused) {
  GameState s;
  std::vector<std::byte> shortMap(100);
  EXPECT_THROW(ParseCellHitMap(s, shortMap, "Data1.vrl"), DataFileError);
  std::vector<std::byte> badCell(kCellHitMapBytes, std::byte{0});
  // The size is right this time, so the refusal must come from the cell number.
  badCell[5] = std::byte{226};
  EXPECT_THROW(ParseCellHitMap(s, badCell, "Data1.vrl"), DataFileError);
  std::vector<std::byte> lists(kViewListFileBytes, std::byte{0});
  EXPECT_NO_THROW(ParseViewLists(s, lists, "HexCode800.vrl"));
  // Entries are four bytes, lowest first, so byte 3 carries the sign of the first entry.
  lists[3] = std::byte{0x80}; // list number negative
  EXPECT_THROW(ParseViewLists(s, lists, "HexCode800.vrl"), DataFileError);
  lists[3] = std::byte{0};
  lists[kViewIndexBytes] = std::byte{2}; // list 0 claims two cells
  // The second cell is the zero already in the byte after this one.
  lists[kViewIndexBytes + 1] = std::byte{7};
  EXPECT_THROW(ParseViewLists(s, lists, "HexCode800.vrl"), DataFileError) << "cell 0 in a list";
}

TEST(DataFiles, EveryScrollPositionFindsTheListTheFileGivesIt) {
  // Runs of every length, a change at a row's first and last column, and
  // the highest list number.
  const auto listOf = [](int column, int row) {
    if (column == ViewListTable::kColumns - 1) return ViewListTable::kListCount - 1;
    // Row 0 changes list at each column, while row 39 has runs of 40 columns. Column 85 in row 41
    // gives 85 / 2 + 41 = 83 before the wrap.
    return (column / (1 + row % 40) + row) % ViewListTable::kListCount;
  };
  std::vector<std::byte> lists(kViewListFileBytes, std::byte{0});
  for (int row = 0; row < ViewListTable::kRows; ++row)
    for (int column = 0; column < ViewListTable::kColumns; ++column) {
      const size_t at = (static_cast<size_t>(row) * ViewListTable::kColumns + column) * 4;
      const int list = listOf(column, row);
      // Low byte first; the upper two of the four stay 0. List 300 would be stored as 44, 1.
      lists[at] = std::byte(list & 0xFF);
      lists[at + 1] = std::byte(list >> 8);
    }
  GameState s;
  ParseViewLists(s, lists, "HexCode800.vrl");
  const ViewListTable& t = s.ViewLists;
  // Mismatches are counted, so a broken table gives one failure and not a flood of them.
  int wrong = 0;
  for (int row = 0; row < ViewListTable::kRows; ++row)
    for (int column = 0; column < ViewListTable::kColumns; ++column)
      wrong += t.ListAt(column, row) != listOf(column, row);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(t.ListAt(-1, 0), -1);
  EXPECT_EQ(t.ListAt(0, ViewListTable::kRows), -1);
  EXPECT_EQ(GameState().ViewLists.ListAt(0, 0), -1) << "no table read";
}

TEST(DataFiles, MissingFilesAreNamed) {
  const fs::path dir = test_support::makeTempFolder("vorla_data_files");
  fs::create_directories(dir / "data");
  GameState s;
  try {
    OpenDataFiles(s, dir);
    ADD_FAILURE();
  } catch (const DataFileError& e) {
    EXPECT_NE(std::string(e.what()).find("Data1.vrl"), std::string::npos);
  }
  EXPECT_EQ(s.ScreenWidth, 800);
  // Ends after the second field, so the backdrop count is missing.
  std::ofstream(dir / "Config.vrl") << "\"a\",3\n";
  EXPECT_THROW(ReadConfig(s, dir), DataFileError);
}

// The generated files, as the build made them.
struct GeneratedData : ::testing::Test {
  static void SetUpTestSuite() {
    // Loaded once for the suite. The tests share it, so they read it through const references and
    // must not change it.
    data = std::make_unique<vorla_test::RulesFixture>();
    OpenDataFiles(data->state, fs::path(GAMES_DATA_DIR) / "vorla");
    data->LoadBoard(2);
  }
  static inline std::unique_ptr<vorla_test::RulesFixture> data;
};

TEST_F(GeneratedData, EveryCellCentreMapsToItsCell) {
  const GameState& s = data->state;
  for (int i = 1; i <= kCellCount; ++i) {
    if (!s.Cells[i].Exists) continue;
    // 31 pixels in from the left and top is the middle of the cell; 24 pixels higher is still
    // inside it.
    const Rect& r = s.Cells[i].HomeRect;
    EXPECT_EQ(CellAtBoardPixel(s, r.left + 31, r.top + 31), i);
    EXPECT_EQ(CellAtBoardPixel(s, r.left + 31, r.top + 31 - 24), i) << "near the flat top";
  }
}

TEST_F(GeneratedData, PositionsOffTheBoardGiveNoCell) {
  const GameState& s = data->state;
  // {722, 1198} keeps within the limits that {723, 500} and {300, 1199} overstep, yet no cell
  // covers it. An x of 100000 must not spill into later rows: at 723 pixels a row, row 3 would
  // give offset 102169.
  struct Case {
    int x, y;
  } cases[] = {{-1, 500}, {723, 500}, {300, 1199}, {100000, 3}, {0, 0}, {722, 1198}};
  for (const Case& c : cases) EXPECT_EQ(CellAtBoardPixel(s, c.x, c.y), 0) << c.x << "," << c.y;
}

TEST_F(GeneratedData, VisibleListsHoldEveryCellOnScreen) {
  const GameState& s = data->state;
  // The steps 97 and 61 are primes, which varies how the screen edges cut the cells. Just missing
  // cells count as errors; extra ones off the screen are not checked.
  for (int top = -375; top <= 875; top += 97)
    for (int left = -500; left <= 300; left += 61) {
      const std::vector<int> listed = VisibleCells(s, left, top);
      const Rect screen{left, top, left + 800, top + 600};
      for (int i = 1; i <= kCellCount; ++i)
        if (RectsIntersect(HomeRectOf(i), screen)) {
          EXPECT_NE(std::find(listed.begin(), listed.end(), i), listed.end()) << i << " at " << left << "," << top;
        }
    }
  EXPECT_TRUE(VisibleCells(s, -9999, 99999).empty()) << "outside the table: computed from the geometry";
  EXPECT_FALSE(VisibleCells(s, 350, -400).empty()) << "just outside the table, cells still show";
}

} // namespace
