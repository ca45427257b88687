#include "vorla/rules/computer_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>
#include <string>

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/computer_rating.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

// A board made of the listed cells only; player 1 (the computer) on turn
// against players 2 and 3, in round 5.
struct World {
  explicit World(std::initializer_list<int> cells, uint64_t seed = 1) : random(seed) {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
    for (int c : cells) s.Cells[c].Exists = true;
    BuildLinks(s, true);
    LayoutCells(ctx, false);
    s.CurrentPlayer = 1;
    s.Round = 5;
    for (int p = 1; p <= 3; ++p) {
      s.Players[static_cast<size_t>(p)].Alive = true;
      s.Players[static_cast<size_t>(p)].IsComputer = true;
      s.Players[static_cast<size_t>(p)].ControlType = 1;
      s.Players[static_cast<size_t>(p)].ViewLerp = 0.1f;
    }
  }

  void Put(int cell, int owner, int balls) {
    CellRecord& c = s.Cells[cell];
    c.Owner = owner;
    c.Balls = balls;
    if (owner >= 1 && owner <= kMaxPlayers) s.Players[static_cast<size_t>(owner)].BallsOnBoard += balls;
    UpdateTile(s, cell);
  }

  int Target() const { return s.AiTargets[1].Target; }

  GameState s;
  InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random;
  SilentSound sound;
  DrawHooks draw;
  GameContext ctx{s, input, clock, random, sound, draw};
};

// A straight column of cells x = 8, rows 2..14 (index 107 + row).
int Column(int row) { return CellIndex(8, row); }
std::initializer_list<int> kColumnCells = {Column(2),  Column(3),  Column(4),  Column(5),  Column(6),
                                           Column(7),  Column(8),  Column(9),  Column(10), Column(11),
                                           Column(12), Column(13), Column(14)};

TEST(ComputerPlayerTest, ChoosePlacementFollowsEachModesExtras) {
  struct Piece {
    int row, owner, balls;
  };
  struct Case {
    const char* name;
    uint8_t mode;
    std::vector<Piece> pieces;
    int expectedRow;
    int32_t expectedScore;
  };
  // Column cells have Capacity 2 (the ends 1), so one ball is one short of
  // bursting. Own cell alone: 500 base + 75 + 2 / 1 x 25 + 125 = 750; next
  // to one enemy ball about to burst: + 45 + 60 = 855.
  const Case cases[] = {
      {"BaseRatingPrefersCellsNextToEnemies", 0, {{4, 1, 1}, {10, 1, 1}, {13, 2, 1}, {3, 3, 1}}, 4, 855},
      // Approach: + 25 per enemy ball + (1500 - distance) / 2 per enemy cell.
      {"ApproachMovesTowardsEnemyBalls", 2, {{4, 1, 1}, {10, 1, 1}, {13, 2, 1}}, 10, 750 + 25 + (1500 - 162) / 2},
      // Build up: a cell one short of bursting gains 400 per enemy ball beside it.
      {"BuildUpFiresFullCellsAtEnemies", 3, {{4, 1, 1}, {10, 1, 1}, {13, 2, 1}, {3, 3, 1}}, 4, 855 + 400},
      // Attack the strong: player 2 has weight 5, so its neighbours gain
      // 5 x 1 x 175 (own cell) or 5 x 1 x 125 (empty cell).
      {"AttackTheStrongHitsTheDominatedPlayer", 4, {{4, 1, 1}, {12, 1, 1}, {13, 2, 1}}, 12, 855 + 875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(kColumnCells);
    for (const Piece& p : c.pieces) w.Put(Column(p.row), p.owner, p.balls);
    w.s.Players[1].AiWeights = {1, 1, 5, 1, 1, 1, 1, 1, 1};
    w.s.AiMode = c.mode;
    ChoosePlacement(w.ctx);
    EXPECT_EQ(w.Target(), Column(c.expectedRow));
    EXPECT_EQ(w.s.Cells[w.Target()].AiScore, c.expectedScore);
  }
}

TEST(ComputerPlayerTest, PlacementScoresFromTheRatingTable) {
  World w(kColumnCells);
  w.Put(Column(5), 1, 1);
  w.Put(Column(6), 3, 1);
  w.s.AiMode = 0;
  // Empty cell of capacity 2: (6 - 2) x 125.
  EXPECT_EQ(PlacementScore(w.s, Column(9)), 500);
  // Column end (capacity 1): (6 - 1) x 125.
  EXPECT_EQ(PlacementScore(w.s, Column(2)), 625);
  // Own 1 ball of 2: base 500, +75 (one short), + 45 for the enemy ball and
  // + 60 as that neighbour is about to burst, + 2 / 1 x 25 + 125.
  EXPECT_EQ(PlacementScore(w.s, Column(5)), 500 + 75 + 45 + 60 + 50 + 125);
  // Another player's cell with balls scores nothing; a burning one less.
  EXPECT_EQ(PlacementScore(w.s, Column(6)), 0);
  w.s.Cells[Column(6)].FireSlot = 1;
  EXPECT_EQ(PlacementScore(w.s, Column(6)), -200);
  EXPECT_EQ(PlacementScore(w.s, Column(1)), 0) << "a missing cell";
}

// Late in a game cells next to enemy balls gain every round: a cell one
// ball short of bursting 10 per enemy ball and round past 25, an empty one 3.
TEST(ComputerPlayerTest, EndgamePressureGrowsWithTheRounds) {
  struct Case {
    int32_t round;
    int32_t loaded, empty, farEmpty;
  } cases[] = {
      {5, 855, 500, 500},
      {25, 855, 500, 500},
      {26, 855 + 10, 500 + 3, 500},
      {75, 855 + 500, 500 + 150, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    World w(kColumnCells);
    w.Put(Column(5), 1, 1); // one short of bursting
    w.Put(Column(6), 3, 1);
    w.s.AiMode = 0;
    w.s.Round = c.round;
    EXPECT_EQ(PlacementScore(w.s, Column(5)), c.loaded);
    EXPECT_EQ(PlacementScore(w.s, Column(7)), c.empty);
    EXPECT_EQ(PlacementScore(w.s, Column(10)), c.farEmpty);
    w.s.Cells[Column(7)].FireSlot = 1;
    EXPECT_EQ(PlacementScore(w.s, Column(7)), 300) << "a burning cell gains nothing";
  }
}

TEST(ComputerPlayerTest, TiesAreBrokenAtRandomAmongAllBestCells) {
  std::map<int, int> picks;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    World w({Column(7), Column(8), Column(9)}, seed); // the ends have capacity 1
    ChoosePlacement(w.ctx);
    ++picks[w.Target()];
  }
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_GT(picks[Column(7)], 70);
  EXPECT_GT(picks[Column(9)], 70);
}

TEST(ComputerPlayerTest, PlacementNeverStallsOnRefusedCells) {
  // The only cell that takes a ball burns and rates below 0, so the best
  // score 0 belongs to enemy cells only: the computer takes its own cell
  // instead of clicking refused cells for ever.
  const int centre = 113;
  World w({centre, 112, 127, 128, 114, 99, 98});
  for (int k = 1; k <= 6; ++k) w.Put(w.s.Cells[centre].Links[static_cast<size_t>(k)], 2, 1);
  w.Put(centre, 1, 1);
  w.s.Cells[centre].FireSlot = 1;
  ASSERT_LT(PlacementScore(w.s, centre), 0);
  ChoosePlacement(w.ctx);
  EXPECT_EQ(w.Target(), centre);
}

TEST(ComputerPlayerTest, ModeFourWaitsForRoundThree) {
  struct Case {
    int32_t round;
    uint8_t expected;
  };
  const Case cases[] = {{1, 3}, {2, 3}, {3, 4}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round));
    World w(kColumnCells);
    w.s.Players[1].ControlType = 2;
    w.s.ModeRanges[2][4] = {1, 100}; // personality 2 always draws mode 4
    w.s.Round = c.round;
    w.s.AiMode = 0;
    PrepareComputerTurn(w.ctx);
    EXPECT_EQ(w.s.AiMode, c.expected);
  }
}

TEST(ComputerPlayerTest, AttackWeightsFromBallRatios) {
  struct Case {
    const char* name;
    int32_t round;
    int32_t mine, theirs;
    bool theirsAlive;
    int32_t weight;
    uint8_t mode;
  };
  const Case cases[] = {
      {"Dominated", 3, 12, 4, true, 3, 4},
      {"RatioBelowThree", 3, 10, 4, true, 1, 0},
      {"TooEarly", 2, 12, 2, true, 1, 0},
      {"Eliminated", 3, 12, 0, false, 1, 0},
      // Alive with no balls left (the elimination check has not run yet):
      // a defined plain weight instead of a division by zero.
      {"AliveWithNoBalls", 3, 12, 0, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(kColumnCells);
    w.s.Round = c.round;
    w.s.AiMode = 0;
    w.s.Players[1].BallsOnBoard = c.mine;
    w.s.Players[2].BallsOnBoard = c.theirs;
    w.s.Players[2].Alive = c.theirsAlive;
    w.s.Players[3].BallsOnBoard = c.mine;
    ComputeAttackWeights(w.ctx);
    EXPECT_EQ(w.s.Players[1].AiWeights[2], c.weight);
    EXPECT_EQ(w.s.Players[1].AiWeights[3], 1);
    EXPECT_EQ(w.s.AiMode, c.mode);
  }
}

TEST(ComputerPlayerTest, WeaponWeightsSurviveAnOpponentWithNoBalls) {
  World w(kColumnCells);
  w.Put(Column(5), 1, 1);
  w.Put(Column(6), 3, 1);
  w.s.Players[2].BallsOnBoard = 0; // Alive, its last balls just destroyed
  w.s.Players[1].Money = 1000000;
  for (int wp = 1; wp <= kWeaponCount; ++wp) w.s.WeaponTable[static_cast<size_t>(wp)].Cost = 1;
  ChooseWeapon(w.ctx);
  EXPECT_FLOAT_EQ(w.s.Players[1].AiWeaponWeights[2], 1.0f);
  EXPECT_FLOAT_EQ(w.s.Players[1].AiWeaponWeights[3], 5.0f);
}

TEST(ComputerPlayerTest, ChooseWeaponBuysOnlyWhatItCanAffordAboveTheThreshold) {
  struct Case {
    const char* name;
    int32_t money;
    int32_t threshold;
    bool bought;
    int32_t round = 5;
  };
  // The target, one ball of player 2 one short of bursting, rates
  // 1 x 1 x 5 + 1 x 1 x 25 = 30.
  const Case cases[] = {
      {"Affordable", 5000, 0, true},
      {"TooPoor", 4999, 0, false},
      {"BelowThreshold", 5000, 100000, false},
      {"BelowThresholdInRound25", 5000, 40, false, 25},
      // From round 25 on the threshold falls: 40 x 25 / 50 = 20.
      {"ThresholdHalvedByRound50", 5000, 40, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(kColumnCells);
    w.s.Round = c.round;
    w.Put(Column(9), 2, 1);
    w.s.Players[1].ControlType = 3;
    w.s.WeaponRanges[3][WeaponBomb] = {1, 100};
    w.s.WeaponThresholds[3][WeaponBomb] = c.threshold;
    w.s.WeaponTable[WeaponBomb].Cost = 5000;
    w.s.Players[1].Money = c.money;
    w.s.TurnFlags = TurnFlag::ComputerTurn;
    EXPECT_EQ(ChooseWeapon(w.ctx), c.bought);
    EXPECT_EQ(w.s.AiWeapon, 4);
    if (c.bought) {
      EXPECT_EQ(w.Target(), Column(9));
      EXPECT_EQ(w.s.Players[1].Money, c.money - 5000);
      EXPECT_EQ(w.s.WeaponUsesLeft, 0);
      EXPECT_EQ(w.s.TurnFlags, TurnFlag::ComputerTurn | TurnFlag::AiMoving | TurnFlag::AiWeaponMode);
    } else {
      EXPECT_EQ(w.s.Players[1].Money, c.money);
      EXPECT_EQ(w.s.TurnFlags, TurnFlag::ComputerTurn);
    }
  }
}

// The computer glides to its cell, then clicks only once 301 ms have passed
// since the last accepted click, whoever made it.
TEST(ComputerPlayerTest, ClicksAreSpacedAtLeast301Milliseconds) {
  struct Case {
    uint32_t sinceLastClick;
    bool clicks;
  };
  const Case cases[] = {{0, false}, {150, false}, {300, false}, {301, true}, {5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sinceLastClick) + " ms");
    World w(kColumnCells);
    w.clock.setMilliseconds(10000);
    w.input.LastClickTick = 10000 - c.sinceLastClick;
    w.s.AiTargets[1].Target = Column(8);
    w.s.TurnFlags = TurnFlag::ComputerTurn | TurnFlag::AiClickWait;
    ComputerStep(w.ctx);
    EXPECT_EQ(w.input.LeftDown(), c.clicks);
    EXPECT_EQ(w.s.HoverCell, Column(8));
    EXPECT_EQ(w.s.TurnFlags, c.clicks ? TurnFlag::ComputerTurn | TurnFlag::AwaitInput
                                       : TurnFlag::ComputerTurn | TurnFlag::AiClickWait);
  }
}

TEST(ComputerPlayerTest, AWholeTurnStepClicksOnlyAfterTheViewArrives) {
  World w(kColumnCells);
  w.s.TurnFlags = TurnFlag::ComputerTurn;
  w.s.WeaponUsesLeft = 0;
  uint32_t lastPress = 0;
  int presses = 0;
  bool moving = false;
  for (int frame = 0; frame < 2000 && presses < 4; ++frame) {
    w.clock.beginFrame();
    ComputerStep(w.ctx);
    if (w.s.TurnFlags & TurnFlag::AiMoving) moving = true;
    if (w.input.LeftDown()) {
      EXPECT_FALSE(w.s.TurnFlags & TurnFlag::AiMoving);
      const CellRecord& target = w.s.Cells[w.Target()];
      EXPECT_EQ(RoundHalfEven(w.s.Players[1].ViewX), RoundHalfEven(target.ViewX));
      if (presses > 0) {
        EXPECT_GE(w.clock.ticks() - lastPress, 301u);
      }
      lastPress = w.clock.ticks();
      ++presses;
      w.input.ReleaseLeft();
      w.s.TurnFlags = TurnFlag::ComputerTurn; // the ball is placed; plan the next one
    }
  }
  EXPECT_TRUE(moving);
  EXPECT_EQ(presses, 4);
}

// The computer's weapon goes through the same path as a human's: glide to
// the target, click, the weapon bar's targeting, the effect, then back to
// deciding with no weapon left this turn.
TEST(ComputerPlayerTest, AComputerWeaponRunsThroughTheWeaponBar) {
  World w(kColumnCells);
  w.Put(Column(10), 1, 1); // next to the target: a Missile there counts it as a bonus
  w.Put(Column(9), 2, 1);
  w.Put(Column(13), 2, 1);
  w.s.Players[3].Alive = false; // no balls: it would be eliminated after the weapon
  w.s.Players[1].ControlType = 3;
  w.s.WeaponRanges[3][WeaponMissile] = {1, 100};
  w.s.WeaponTable[WeaponMissile].Cost = 5000;
  w.s.Players[1].Money = 6000;
  w.s.TurnFlags = TurnFlag::ComputerTurn;
  bool fired = false;
  for (int frame = 0; frame < 3000; ++frame) {
    w.clock.beginFrame();
    // The order of a playing frame: turn rules, then the weapon bar.
    ComputerStep(w.ctx);
    if ((w.s.TurnFlags & TurnFlag::WeaponActive) && !(w.s.TurnFlags & TurnFlag::ViewFollow)) RunWeapon(w.ctx);
    RunWeaponBar(w.ctx);
    fired = fired || (w.s.TurnFlags & TurnFlag::WeaponActive);
    if (fired && w.s.TurnFlags == TurnFlag::ComputerTurn) break;
  }
  ASSERT_TRUE(fired);
  EXPECT_EQ(w.s.TurnFlags, TurnFlag::ComputerTurn) << "the weapon ended and the computer decides again";
  EXPECT_EQ(w.s.FocusCell, Column(9));
  EXPECT_EQ(w.s.Cells[Column(9)].Balls, 0);
  EXPECT_EQ(w.s.Players[2].BallsOnBoard, 1);
  EXPECT_EQ(w.s.Players[1].Money, 1000);
  EXPECT_EQ(w.s.Players[1].WeaponsUsed, 1);
  EXPECT_EQ(w.s.WeaponUsesLeft, 0);
  EXPECT_EQ(w.s.SelectedWeapon, 0);
}

constexpr const char* kTwoBlockPrefix = "\"A\"\n1,100, 0,0, 0,0, 0,0\n\"w\"\n";

std::string ValidFile() {
  std::string text;
  const char* names[] = {"Blitz", "Fortress, the", "Hunter", "Gambler"};
  for (const char* name : names) {
    text += std::string("\"") + name + "\"\n";
    text += "1,10, 11,20, 21,30, 31,40\n\"Weapon draws\"\n";
    text += "1,5, 6,10, 11,20, 21,40, 41,60, 61,70, 71,100\n\"Thresholds\"\n";
    text += "45, 60, 60, 100, 120, 9999, 150\n";
  }
  return text;
}

TEST(ComputerPlayerTest, ParsesFourPersonalities) {
  GameState s;
  ParseComputerPlayers(s, ValidFile(), "AI/Custom.AI");
  EXPECT_EQ(s.PersonalityNames[2], "Blitz");
  EXPECT_EQ(s.PersonalityNames[3], "Fortress, the");
  EXPECT_EQ(s.PersonalityNames[5], "Gambler");
  EXPECT_EQ(s.ModeRanges[4][3], (std::array<int32_t, 2>{11, 20}));
  EXPECT_EQ(s.WeaponRanges[5][7], (std::array<int32_t, 2>{1, 5}));   // listed first
  EXPECT_EQ(s.WeaponRanges[5][1], (std::array<int32_t, 2>{71, 100})); // listed last
  EXPECT_EQ(s.WeaponThresholds[2][7], 45);
  EXPECT_EQ(s.WeaponThresholds[2][2], 9999);
  EXPECT_EQ(s.WeaponThresholds[2][1], 150);
}

TEST(ComputerPlayerTest, DamagedFilesAreRefusedNamingTheFileAndKeepTheDefaults) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const std::string valid = ValidFile();
  const Case cases[] = {
      {"Empty", "", "field 1"},
      {"Truncated", valid.substr(0, valid.size() / 2), "missing"},
      {"NotANumber", std::string(kTwoBlockPrefix) + "x", "not a whole number"},
      {"ModeRangeBeyondAByte", "\"A\"\n1,300", "outside 0..255"},
      {"UnclosedQuote", "\"A", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = std::filesystem::path(testing::TempDir()) / ("Damaged" + std::to_string(getpid()) + ".AI");
    std::ofstream(path, std::ios::binary) << c.text;
    GameState s;
    s.PersonalityNames[2] = "old";
    testing::internal::CaptureStderr();
    ReadComputerPlayers(s, path);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path.filename().string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    // Safe default: the built-in weapon table, no style change, no name.
    EXPECT_EQ(s.PersonalityNames[2], "");
    EXPECT_EQ(s.WeaponRanges[3][1], (std::array<int32_t, 2>{41, 100}));
    EXPECT_EQ(s.WeaponThresholds[4][7], 45);
    EXPECT_EQ(s.ModeRanges[5][2], (std::array<int32_t, 2>{0, 0}));
    std::filesystem::remove(path);
  }
}

TEST(ComputerPlayerTest, MissingFileGivesTheDefaults) {
  GameState s;
  testing::internal::CaptureStderr();
  ReadComputerPlayers(s, "/nonexistent/Custom.AI");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/Custom.AI"), std::string::npos);
  EXPECT_EQ(s.WeaponRanges[2][7], (std::array<int32_t, 2>{1, 15}));
}

TEST(ComputerPlayerTest, TheShippedFileParses) {
  GameState s;
  testing::internal::CaptureStderr();
  ReadComputerPlayers(s, std::filesystem::path(GAMES_DATA_DIR) / "vorla" / "AI" / "Custom.AI");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (int p = 2; p <= 5; ++p) EXPECT_FALSE(s.PersonalityNames[static_cast<size_t>(p)].empty());
}

} // namespace
} // namespace vorla
