#include <gtest/gtest.h>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

// The coin flips the trace-back will draw, read from a copy of the generator.
std::vector<int> nextCoins(platform::Random random, int count) {
  std::vector<int> coins;
  for (int i = 0; i < count; ++i) coins.push_back(static_cast<int>(random.below(2)));
  return coins;
}

TEST(MonsterPath, ShortestPathsAndTheirTieBreaks) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> maze;
    Cell start, target;
    // Expected path for coin 0 and coin 1 at the first trace-back step; the
    // rest of each case has one way only.
    std::vector<Cell> ifDownFirst, ifRightFirst;
  };
  const Case cases[] = {
      {"StraightCorridor", {"#######", "#.....#", "#######"}, {1, 1}, {1, 5},
       {{1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}}, {{1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}}},
      // From (2, 2) back to (1, 1): down/up first finds (1, 2), right/left first (2, 1).
      {"SquareCornerTie", {"####", "#..#", "#..#", "####"}, {1, 1}, {2, 2},
       {{2, 2}, {1, 2}, {1, 1}}, {{2, 2}, {2, 1}, {1, 1}}},
      {"AroundAWall", {"#####", "#...#", "##.##", "#...#", "#####"}, {1, 1}, {3, 1},
       {{3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}}, {{3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}}},
      // Row 24 at the maze's edge: its neighbours beyond the grid are walls.
      {"AlongTheBorder", {}, {24, 1}, {24, 4},
       {{24, 4}, {24, 3}, {24, 2}, {24, 1}}, {{24, 4}, {24, 3}, {24, 2}, {24, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze(c.maze);
    if (std::string_view(c.name) == "AlongTheBorder")
      for (int column = 0; column < kMazeCells; ++column) w.game.wallGrid[24][column] = kOpen;
    Monster& m = w.addMonster("monster1.mdl", c.start);
    const int firstCoin = nextCoins(w.random, 1)[0];
    m.findPath(c.target, w.game, w.context);
    EXPECT_EQ(m.path, firstCoin == 0 ? c.ifDownFirst : c.ifRightFirst);
    EXPECT_EQ(m.pathIndex, static_cast<int>(m.path.size()) - 1);
  }
}

TEST(MonsterPath, TieBreakFollowsEveryCoin) {
  // An open room: from (1, 1) to (3, 3) every step back can go two ways.
  WorldFixture w;
  w.setMaze({"#####", "#...#", "#...#", "#...#", "#####"});
  Monster& m = w.addMonster("monster1.mdl", {1, 1});
  for (int round = 0; round < 8; ++round) {
    const std::vector<int> coins = nextCoins(w.random, 4);
    m.findPath({3, 3}, w.game, w.context);
    // Replay the trace-back by hand: up before left on coin 0, left before up on coin 1.
    std::vector<Cell> expected{{3, 3}};
    Cell at{3, 3};
    for (int coin : coins) {
      const bool canUp = at.row > 1, canLeft = at.column > 1;
      if ((coin == 0 && canUp) || !canLeft) --at.row;
      else --at.column;
      expected.push_back(at);
    }
    EXPECT_EQ(m.path, expected) << "round " << round;
  }
}

TEST(MonsterPath, OwnCellAndUnreachableTargets) {
  WorldFixture w;
  w.setMaze({"#######", "#..#..#", "#######"});
  Monster& m = w.addMonster("monster2.mdl", {1, 1});

  m.findPath({1, 1}, w.game, w.context);
  EXPECT_EQ(m.path, (std::vector<Cell>{{1, 1}, {1, 1}}));
  EXPECT_EQ(m.pathIndex, 1);

  // Walled off: the monster keeps the cell of the waypoint it walks to.
  m.waypoint = cellCentre({1, 2});
  for (Cell target : {Cell{1, 4}, Cell{1, 3}, Cell{-1, 30}}) {
    m.findPath(target, w.game, w.context);
    EXPECT_EQ(m.path, (std::vector<Cell>{{1, 1}, {1, 2}}));
    EXPECT_EQ(m.pathIndex, 1);
  }
}

TEST(MonsterPath, SearchGivesUpAfterAHundredWaves) {
  // A winding corridor: odd rows open, joined alternately at the right and
  // left ends, so the cells along it lie 1, 2, 3, ... steps from the start.
  WorldFixture w;
  std::vector<std::string> rows(kMazeCells, std::string(kMazeCells, '#'));
  std::vector<Cell> winding;
  for (int r = 1; r < kMazeCells - 1; r += 2) {
    const bool rightward = (r / 2) % 2 == 0;
    for (int i = 1; i < kMazeCells - 1; ++i) {
      const int c = rightward ? i : kMazeCells - 1 - i;
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '.';
      winding.push_back({r, c});
    }
    if (r + 2 < kMazeCells - 1) {
      const int c = rightward ? kMazeCells - 2 : 1;
      rows[static_cast<size_t>(r + 1)][static_cast<size_t>(c)] = '.';
      winding.push_back({r + 1, c});
    }
  }
  w.setMaze({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8], rows[9], rows[10],
             rows[11], rows[12], rows[13], rows[14], rows[15], rows[16], rows[17], rows[18], rows[19], rows[20],
             rows[21], rows[22], rows[23], rows[24]});
  Monster& m = w.addMonster("monster4.mdl", winding[0]);

  m.findPath(winding[100], w.game, w.context);
  ASSERT_EQ(m.path.size(), 101u);
  EXPECT_EQ(m.path.front(), winding[100]);
  EXPECT_EQ(m.path.back(), winding[0]);
  for (size_t i = 0; i < m.path.size(); ++i) EXPECT_EQ(m.path[i], winding[100 - i]);

  m.waypoint = cellCentre(winding[1]);
  m.findPath(winding[101], w.game, w.context);
  EXPECT_EQ(m.path, (std::vector<Cell>{winding[0], winding[1]}));
}

} // namespace
} // namespace nibbla
