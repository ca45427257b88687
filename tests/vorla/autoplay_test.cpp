/*
 * Drives Autoplay one Step at a time on a hand-prepared game state and checks its return value,
 * the mode it leaves behind and the text it prints. The first Step seats the players. The later
 * tests then write the mode, round or flags directly, so that the next Steps meet a finished or
 * hopeless game without one being played.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/autoplay.h"
#include "vorla/rules/setup_screen.h"

namespace {
using namespace vorla;

// A loaded board waiting in set-up mode, the state in which the first Step seats players. `out`
// collects Autoplay's report.
struct AutoplayBoard : vorla_test::RulesFixture {
  AutoplayBoard() {
    SetupLayout(state);
    LoadBoard(3);
    state.GameMode = ModeSetup;
  }
  std::ostringstream out;
};

TEST(Autoplay, SeatsComputersAtEveryStartCellAndBegins) {
  AutoplayBoard b;
  Autoplay autoplay(1, b.out);
  EXPECT_FALSE(autoplay.Step(b.ctx));
  EXPECT_EQ(b.state.GameMode, ModeBoardIntro);
  // Players are numbered from 1, so slot 0 is skipped.
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& player = b.state.Players[static_cast<size_t>(p)];
    EXPECT_TRUE(player.Alive && player.IsComputer) << p;
    EXPECT_GE(player.ControlType, 1);
    EXPECT_LE(player.ControlType, 5);
  }
}

TEST(Autoplay, StuckOrEndlessGamesAreReportedUnfinished) {
  struct Case {
    const char* name;
    int round;
    int frames;
    const char* expected;
  } cases[] = {{"TooManyRounds", 501, 1, "unfinished after 500 rounds"},
               {"Stalled", 7, Autoplay::kMaxFramesPerRound + 2, "stuck in round 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayBoard b;
    Autoplay autoplay(1, b.out);
    autoplay.Step(b.ctx);
    // Jumps past the board intro that the first Step entered.
    b.state.GameMode = ModePlaying;
    b.state.Round = c.round;
    bool done = false;
    // The bound lets a Step that never reports the end fail the test instead of hanging it. Round
    // 501 gets at most 2 calls, the stalled game kMaxFramesPerRound + 3.
    for (int frame = 0; frame < c.frames + 1 && !done; ++frame) done = autoplay.Step(b.ctx);
    EXPECT_TRUE(done);
    EXPECT_NE(b.out.str().find(c.expected), std::string::npos) << b.out.str();
    // Giving up also returns the game to set-up.
    EXPECT_EQ(b.state.GameMode, ModeSetup);
  }
}

TEST(Autoplay, WonGameNamesTheWinnerAndCountsIt) {
  AutoplayBoard b;
  Autoplay autoplay(1, b.out);
  autoplay.Step(b.ctx);
  // Leaves player 1 as the sole survivor, the winner expected below.
  for (int p = 2; p <= kMaxPlayers; ++p) b.state.Players[static_cast<size_t>(p)].Alive = false;
  b.state.GameMode = ModeResults;
  b.state.TurnFlags = TurnFlag::GameWon;
  EXPECT_TRUE(autoplay.Step(b.ctx));
  autoplay.PrintSummary();
  // The text stops before the personality's number, which this test leaves open.
  EXPECT_NE(b.out.str().find("board MINI, winner 1 (personality "), std::string::npos) << b.out.str();
  EXPECT_NE(b.out.str().find("summary: 1 games, 0 unfinished"), std::string::npos) << b.out.str();
}

} // namespace
