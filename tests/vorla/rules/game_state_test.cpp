/*
 * Checks the board model and the arithmetic under the rules: links between cells, capacities, the
 * 19-cell pattern around the focus cell, tile numbers, access outside the cell array, player
 * reset, rounding and random numbers. Tests that need a real board load one through the fixture,
 * while the others work on a bare GameState or on plain functions. Cells are numbered down the
 * columns, 15 to a column, and 0 stands for no cell.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/arithmetic.h"

namespace {
using namespace vorla;

TEST(GameState, GridLinksAtCornersAndEdges) {
  struct Case {
    const char* name;
    int cell;
    // Entry 0 is unused, so the index equals the link number. In the middle, links 1 to 6 lead to
    // the cell number -1, +14, +15, +1, -14 and -15. An edge must cut these off: from cell 1, +14
    // would give 15, the far end of the same column, so link 2 is 0.
    std::array<int32_t, 7> links; // [1..6]
  } cases[] = {
      {"TopLeftCorner", 1, {0, 0, 0, 16, 2, 0, 0}},
      {"BottomRightCorner", 225, {0, 224, 0, 0, 0, 0, 210}},
      {"TopRightCorner", 211, {0, 0, 0, 0, 212, 197, 196}},
      {"BottomLeftCorner", 15, {0, 14, 29, 30, 0, 0, 0}},
      {"Middle", 113, {0, 112, 127, 128, 114, 99, 98}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(GridLink(c.cell, k), c.links[static_cast<size_t>(k)]) << "link " << k;
  }
}

// The expected capacity is the number of direct neighbours on the board. Cell 225 on the full
// corner has only 224 and 210 beside it, hence 2, and a cell with all six around it has 6.
TEST(GameState, CapacitiesAtCornersAndHoles) {
  vorla_test::RulesFixture f;
  struct Case {
    const char* name;
    int board, cell, capacity;
  } cases[] = {
      {"HexagonEdgeStart8", 0, 8, 3},  {"HexagonCentre", 0, 113, 6}, {"HexagonTopStart106", 0, 106, 3},
      {"DonutLeftOfHole", 1, 97, 4},   {"DonutRightOfHole", 1, 129, 4}, {"BigHCorner", 2, 1, 2},
      {"BigHBesideGap", 2, 66, 5},     {"MiniCorner", 3, 49, 2},        {"FullGridCorner225", 2, 225, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.LoadBoard(c.board);
    EXPECT_EQ(f.state.Cells[c.cell].Capacity, c.capacity);
    for (int k = 1; k <= 18; ++k) {
      const int n = f.state.Cells[c.cell].Links[static_cast<size_t>(k)];
      // A link of 0 means there is no cell that way; a stored link must otherwise lead to a cell
      // that exists.
      if (n != 0) {
        EXPECT_TRUE(f.state.Cells[n].Exists) << "link " << k << " points to a missing cell";
      }
    }
  }
}

TEST(GameState, PatternLookups) {
  vorla_test::RulesFixture f;
  f.LoadBoard(2); // THE BIG H: full rows through the middle
  f.state.FocusCell = 113;
  // Position 10 is the focus cell itself. Valid positions run from 1 to 19, and those just outside
  // give 0.
  EXPECT_EQ(PatternCell(f.state, 10), 113);
  EXPECT_EQ(PatternCell(f.state, 0), 0);
  EXPECT_EQ(PatternCell(f.state, 20), 0);
  EXPECT_EQ(PatternCell(f.state, 9), 112);  // link 1, straight up
  EXPECT_EQ(PatternCell(f.state, 8), 111);  // link 7, two up
  EXPECT_EQ(PatternCell(f.state, 19), 143); // link 11, two down-right
  // Reading the stored links and walking step by step must agree here, as no cell around the focus
  // is missing.
  for (int position = 1; position <= 19; ++position)
    EXPECT_EQ(PatternCell(f.state, position), PatternCellByWalk(f.state, position)) << position;
}

TEST(GameState, WalkPassesThroughMissingCellsStoredLinksDoNot) {
  vorla_test::RulesFixture f;
  f.LoadBoard(1); // DONUT: 113 and its ring are missing
  f.state.FocusCell = 97; // left of the hole; link 3 (112) is missing
  EXPECT_EQ(f.state.Cells[97].Links[3], 0);
  // Position 19 is read from link 11, so a missing cell there comes back as 0.
  EXPECT_EQ(PatternCell(f.state, 19), f.state.Cells[97].Links[11]);
  EXPECT_EQ(f.state.Cells[97].Links[11], 0); // 127 is missing as well
}

TEST(GameState, UpdateTileCapsAtSixBalls) {
  GameState s;
  struct Case {
    // The tile is owner * 6 plus the balls, with the balls capped at 6: owner 3 with 5 balls gives
    // 23, and both 6 and 9 balls give 24.
    int owner, balls, tile;
  } cases[] = {{0, 0, 0}, {1, 2, 8}, {3, 5, 23}, {3, 6, 24}, {3, 9, 24}, {8, 3, 51}};
  for (const Case& c : cases) {
    s.Cells[5].Owner = c.owner;
    s.Cells[5].Balls = c.balls;
    UpdateTile(s, 5);
    EXPECT_EQ(s.Cells[5].Tile, c.tile) << c.owner << "/" << c.balls;
  }
}

TEST(GameState, CellsOutsideTheArrayReadEmptyAndDropWrites) {
  GameState s;
  // Index -20 is still inside the array and keeps its value, while -21 and 251 are just past its
  // ends.
  s.Cells[-20].Balls = 3;
  EXPECT_EQ(s.Cells[-20].Balls, 3);
  s.Cells[251].Balls = 7;
  s.Cells[-21].Owner = 2;
  EXPECT_EQ(s.Cells[251].Balls, 0);
  EXPECT_EQ(s.Cells[-21].Owner, 0);
  EXPECT_FALSE(s.Cells[100000].Exists);
}

TEST(GameState, ResetPlayerRestoresNewBoardDefaults) {
  GameState s;
  // The reference stays bound to the record, so the checks below see what ResetPlayer wrote.
  PlayerRecord& p = s.Players[3];
  p = {1, 9, true, 1234, 5, 6, true, 4, 17};
  p.Team = 2;
  ResetPlayer(s, 3);
  EXPECT_FALSE(p.Alive);
  EXPECT_EQ(p.Money, 0);
  EXPECT_EQ(p.BallsPerTurn, 4);
  EXPECT_EQ(p.BallsLeft, 4);
  EXPECT_FALSE(p.IsComputer);
  EXPECT_EQ(p.ControlType, 0);
  EXPECT_EQ(p.Team, 0);
}

TEST(Arithmetic, RoundsHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.51), 3);
  EXPECT_EQ(IntDistance(0, 0, 3, 4), 5);
}

TEST(Arithmetic, RandomIntegerCoversItsRangeOnly) {
  vorla_test::RulesFixture f;
  int seen[8] = {};
  // An even spread gives about 333 hits for each number in 2000 draws, so the lower bound of 250
  // leaves room for chance. The fixture's fixed seed makes the draws repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int r = f.ctx.RandomInt(1, 6);
    // These are assertions that stop the test, because r is used as an array index next.
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 6);
    ++seen[r];
  }
  for (int v = 1; v <= 6; ++v) EXPECT_GT(seen[v], 250) << v;
  EXPECT_EQ(f.ctx.RandomInt(1, 0), 1); // a count of 0 still asks for number 1
}

} // namespace
