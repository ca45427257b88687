/*
 * Checks how the turn passes between players and how the view follows, then plays complete games
 * between computer players on every built-in board. The short tests call NextPlayer or FollowView
 * directly on a prepared state. The long one goes the way of a real game, from setup through
 * Begin, the board intro and the turn logic to the results, and then compares the board with the
 * players' records.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/setup_screen.h"
#include "vorla/rules/turn_flow.h"
#include "vorla/rules/weapons.h"

namespace {
using namespace vorla;

TEST(TurnFlow, NextPlayerSkipsTheOutAndCountsRounds) {
  vorla_test::RulesFixture f;
  f.state.GameMode = ModePlaying;
  f.LoadBoard(0);
  f.Players({2, 5}, 2, 4);
  // The view is set by hand so that its left edge, 10, can be recognised in player 2's record
  // after the change.
  f.state.View = {10, 20, 810, 620};
  NextPlayer(f.ctx);
  EXPECT_EQ(f.state.CurrentPlayer, 5);
  EXPECT_EQ(f.state.Round, 4);
  EXPECT_EQ(f.state.Players[2].ViewX, 10.0f) << "the outgoing player's view is kept";
  EXPECT_EQ(f.state.WeaponUsesLeft, 1);
  EXPECT_EQ(f.state.Players[5].BallsLeft, 4);
  // The search wraps round from player 5 to player 2, and this wrap is what raises the round from
  // 4 to 5.
  NextPlayer(f.ctx);
  EXPECT_EQ(f.state.CurrentPlayer, 2);
  EXPECT_EQ(f.state.Round, 5);
  EXPECT_EQ(f.sound.musicStarts, 1) << "every fifth round starts a new loop";
  EXPECT_EQ(f.sound.count(Snd_PlayerChange), 2);
}

TEST(TurnFlow, ComputerTurnFlagFollowsThePlayer) {
  vorla_test::RulesFixture f;
  f.LoadBoard(0);
  f.Players({1, 2}, 1, 2);
  f.state.Players[2].IsComputer = true;
  // A hover cell left from the human's turn must be cleared when the computer takes over.
  f.state.HoverCell = 40;
  NextPlayer(f.ctx);
  EXPECT_TRUE(f.state.TurnFlags & TurnFlag::ComputerTurn);
  EXPECT_EQ(f.state.HoverCell, 0);
  NextPlayer(f.ctx);
  EXPECT_FALSE(f.state.TurnFlags & TurnFlag::ComputerTurn);
}

TEST(TurnFlow, ViewGlidesAndArrivesOnRoundedPositions) {
  vorla_test::RulesFixture f;
  f.Players({1}, 1, 1);
  f.state.Players[1].ViewLerp = 0.1f;
  f.state.TurnFlags = TurnFlag::ViewFollow;
  Vec3 position{0, 0, 0};
  int steps = 0;
  // The step limit keeps a glide that never arrives from hanging the test.
  while ((f.state.TurnFlags & TurnFlag::ViewFollow) && steps < 1000) {
    FollowView(f.ctx, position, {100.0f, -50.0f, 0.0f});
    ++steps;
  }
  EXPECT_LT(steps, 1000);
  // The view is the position plus the 800 x 600 screen: 100 + 800 = 900 and -50 + 600 = 550.
  EXPECT_EQ(f.state.View, (Rect{100, -50, 900, 550}));
  EXPECT_EQ(f.state.TurnFlags, TurnFlag::AwaitInput);
}

// Plays whole frames of the board intro and the game with computer players
// in every slot until the game is won.
TEST(TurnFlow, ComputerOnlyGameRunsFromFlyInToWinner) {
  for (int board = 0; board < kBuiltinBoardCount; ++board) {
    SCOPED_TRACE(board);
    // Each board gets its own fixed seed, from 3 upwards, so a failing game can be played again
    // exactly.
    vorla_test::RulesFixture f(static_cast<uint64_t>(board) + 3);
    SetupLayout(f.state);
    SetupBannerSprites(f.state);
    f.LoadBoard(board);
    f.state.GameMode = ModeSetup;
    for (int p = 1; p <= kMaxPlayers; ++p) JoinSlot(f.state, p, 1);
    Begin(f.ctx);
    bool played = false;
    // The limits on frames and rounds end a game that finds no winner; the assertion on
    // ModeResults then reports it.
    for (int frame = 0; frame < 400000 && f.state.GameMode != ModeResults && f.state.Round <= 500; ++frame) {
      f.clock.beginFrame();
      if (f.state.GameMode == ModeBoardIntro) RunBoardIntro(f.ctx);
      else if (f.state.GameMode == ModePlaying) {
        played = true;
        RunTurnLogic(f.ctx);
        // The turn logic may just have ended the game, so the mode is tested again before the
        // weapon bar runs.
        if (f.state.GameMode == ModePlaying) RunWeaponBar(f.ctx);
        if (f.state.TurnFlags & TurnFlag::ViewFollow) {
          const PlayerRecord& p = f.state.Players[static_cast<size_t>(f.state.CurrentPlayer)];
          // The glide heads for the view stored for the current player, which can change from
          // frame to frame.
          FollowView(f.ctx, f.state.ViewFocus, {p.ViewX, p.ViewY, 0.0f});
        }
      }
    }
    EXPECT_TRUE(played);
    ASSERT_EQ(f.state.GameMode, ModeResults);
    EXPECT_EQ(f.state.TurnFlags, TurnFlag::GameWon);
    EXPECT_EQ(AliveSlotCount(f.state), 1);
    int balls = 0;
    for (int i = 1; i <= kCellCount; ++i) {
      const CellRecord& c = f.state.Cells[i];
      // Cells without an owner, and owners above the player range such as mines, count for nobody.
      if (c.Owner >= 1 && c.Owner <= kMaxPlayers) {
        EXPECT_TRUE(f.state.Players[static_cast<size_t>(c.Owner)].Alive) << "cell " << i;
        balls += c.Balls;
      }
      EXPECT_GE(c.Balls, 0);
    }
    int winnerBalls = 0;
    for (const PlayerRecord& p : f.state.Players) winnerBalls += p.Alive ? p.BallsOnBoard : 0;
    // BallsOnBoard is kept up to date move by move. Comparing it with a fresh count of the cells
    // shows whether any move, weapon or fly-in lost track.
    EXPECT_EQ(balls, winnerBalls);
  }
}

} // namespace
