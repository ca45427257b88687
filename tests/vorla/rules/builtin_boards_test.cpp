/*
 * Loads each built-in board through the rules fixture and checks the game state that results: cell
 * counts, start cells and their owners, hidden items and the limits of the view. LoadBoard does
 * the whole set-up, so the tests only read the state afterwards. Most expected values are fixed
 * tables, while the item odds are measured over many games with a fixed seed.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/builtin_boards.h"

namespace {
using namespace vorla;

TEST(BuiltinBoards, CellCountsStartCellsAndStartBalls) {
  struct Case {
    int board;
    const char* name;
    int cells;
    std::array<int, 8> starts; // [1..7]
  } cases[] = {
      {0, "HEXAGON", 169, {0, 106, 15, 120, 211, 113, 8, 218}},
      {1, "DONUT", 162, {0, 106, 15, 120, 211, 142, 8, 218}},
      {2, "THE BIG H", 175, {0, 1, 15, 225, 211, 113, 8, 218}},
      {3, "MINI", 81, {0, 49, 169, 57, 177, 113, 53, 173}},
      {4, "CONNECTION", 73, {0, 23, 203, 107, 119, 113, 29, 197}},
  };
  // One fixture serves all the boards, so each load must also clear what the previous board left
  // behind.
  vorla_test::RulesFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.LoadBoard(c.board);
    const GameState& s = f.state;
    EXPECT_EQ(s.BoardName, c.name);
    EXPECT_EQ(s.BoardCellCount, c.cells);
    EXPECT_EQ(s.StartCellCount, 7);
    EXPECT_EQ(s.Round, 1);
    EXPECT_EQ(s.CurrentPlayer, 0);
    // Starts at 6, the highest capacity expected of a six-sided cell, and can only go down.
    int minCapacity = 6;
    for (int i = 1; i <= kCellCount; ++i)
      if (s.Cells[i].Exists) minCapacity = std::min(minCapacity, s.Cells[i].Capacity);
    EXPECT_GE(minCapacity, 2);
    for (int p = 1; p <= 7; ++p) {
      SCOPED_TRACE(p);
      const int start = c.starts[static_cast<size_t>(p)];
      EXPECT_EQ(s.StartCells[static_cast<size_t>(p)], start);
      ASSERT_TRUE(s.Cells[start].Exists);
      const PlayerRecord& player = s.Players[static_cast<size_t>(p)];
      // Four human players in slots 1..4, the others off.
      EXPECT_EQ(player.Alive, p <= 4);
      EXPECT_EQ(player.ControlType, p <= 4 ? 0 : 7);
      EXPECT_EQ(player.ViewX, s.Cells[start].ViewX);
      if (p <= 4) {
        EXPECT_EQ(s.Cells[start].Owner, p);
        // A start cell is one ball short of its capacity: with capacity 6 it begins with 5.
        EXPECT_EQ(s.Cells[start].Balls, s.Cells[start].Capacity - 1);
        EXPECT_EQ(player.BallsOnBoard, s.Cells[start].Capacity - 1);
      } else {
        EXPECT_EQ(s.Cells[start].Owner, 0);
      }
    }
  }
}

// Inland means full capacity: none of the seven start cells loses a side to the edge or a gap.
TEST(BuiltinBoards, ConnectionStartCellsAreInland) {
  vorla_test::RulesFixture f;
  f.LoadBoard(4);
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(f.state.Cells[f.state.StartCells[static_cast<size_t>(p)]].Capacity, 6) << p;
}

TEST(BuiltinBoards, ItemsAreHiddenWithTheRightOdds) {
  // The seed makes the count repeatable. Forty games of 169 cells give 6760 samples, of which
  // about 1021 should hold an item.
  vorla_test::RulesFixture f(11);
  int items = 0, cells = 0;
  for (int game = 0; game < 40; ++game) {
    f.LoadBoard(0);
    for (int i = 1; i <= kCellCount; ++i) {
      const CellRecord& c = f.state.Cells[i];
      if (!c.Exists) {
        EXPECT_EQ(c.Item, 0);
        continue;
      }
      ++cells;
      items += c.Item ? 1 : 0;
      EXPECT_LE(c.Item, 3);
    }
  }
  // HEXAGON: limit round(169 / 5) = 34, so 34 / 225 of the cells.
  EXPECT_NEAR(static_cast<double>(items) / cells, 34.0 / 225.0, 0.02);
}

TEST(BuiltinBoards, MissingCellsMoveOutOfSightAndViewLimitsCoverTheBoard) {
  vorla_test::RulesFixture f;
  f.LoadBoard(3); // MINI: columns and rows 4..12
  EXPECT_EQ(f.state.Cells[1].HomeRect.left, -1000);
  EXPECT_EQ(f.state.Cells[1].HomeRect.top, -1000);
  // x limits: home left + 32 + 400 - 1 over columns 4..12.
  EXPECT_EQ(f.state.ViewLimits[0], 47 * 3 + 431);
  // Columns are 47 pixels apart, so column 12 starts at 47 * 11 = 517 and the limit is 517 + 431 =
  // 948.
  EXPECT_EQ(f.state.ViewLimits[1], 47 * 11 + 431);
}

} // namespace
