/*
 * Checks how CheckEliminations takes a player without balls out of the game, and how RunTurnLogic
 * then carries the turn on or ends the game. The tests build a position in a fixed order:
 * LoadBoard, ClearBoard, Players, then Put, because ClearBoard zeroes the ball totals that Put
 * adds to. The two longer tests then move the virtual clock on through RunFrames until the game
 * state they wait for appears.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/eliminations.h"
#include "vorla/rules/turn_flow.h"

namespace {
using namespace vorla;

TEST(Eliminations, BonusIsFiftyThousandOrTheLosersMoney) {
  // The bonus is the larger of 50000 and the loser's money: 30000 still pays 50000, while 80000
  // pays 80000.
  struct Case {
    int loserMoney, bonus;
  } cases[] = {{30000, 50000}, {50000, 50000}, {80000, 80000}, {0, 50000}};
  for (const Case& c : cases) {
    vorla_test::RulesFixture f;
    f.LoadBoard(0);
    f.ClearBoard();
    f.Players({1, 2, 3}, 1, 4);
    f.Put(10, 1, 1);
    f.Put(20, 3, 1);
    // Player 2 is in the game but has had no ball put down for it, so it is the one that goes out.
    f.state.Players[2].Money = c.loserMoney;
    CheckEliminations(f.ctx);
    EXPECT_EQ(f.state.EliminatedPlayer, 2);
    EXPECT_FALSE(f.state.Players[2].Alive);
    EXPECT_EQ(f.state.Players[2].Money, c.loserMoney) << "the loser keeps its money";
    EXPECT_EQ(f.state.Players[1].Money, c.bonus);
    EXPECT_EQ(f.state.Players[2].RoundsSurvived, 4);
    EXPECT_EQ(f.state.PlayersAlive, 2);
    EXPECT_EQ(f.state.TurnFlags & (TurnFlag::BannerActive | TurnFlag::EliminationPending),
              TurnFlag::BannerActive | TurnFlag::EliminationPending);
  }
}

TEST(Eliminations, OnePlayerPerCheckAndTeamsCountAsOne) {
  vorla_test::RulesFixture f;
  f.LoadBoard(0);
  f.ClearBoard();
  f.Players({1, 2, 3, 4}, 1, 2);
  f.Put(10, 1, 1);
  f.Put(11, 4, 1);
  CheckEliminations(f.ctx);
  EXPECT_EQ(f.state.EliminatedPlayer, 2);
  EXPECT_TRUE(f.state.Players[3].Alive) << "only the first player out goes per check";
  CheckEliminations(f.ctx);
  EXPECT_EQ(f.state.EliminatedPlayer, 3);
  EXPECT_EQ(f.state.PlayersAlive, 2);
  // Players 1 and 4 both still have a ball. Sharing a team makes them count once, so the number
  // drops from 2 to 1 without another player running out of balls.
  f.state.Players[1].Team = f.state.Players[4].Team = 2;
  CheckEliminations(f.ctx);
  EXPECT_EQ(f.state.PlayersAlive, 1) << "a team alone has won";
}

// Runs whole frames of the turn logic until `done` or a frame limit.
template <class Done>
int RunFrames(vorla_test::RulesFixture& f, Done done, int limit = 2000) {
  // The result equals the limit when the condition was not met in time. The callers ignore it and
  // test the state itself afterwards.
  int frame = 0;
  for (; frame < limit && !done(); ++frame) {
    f.Advance(1000.0 / 60);
    RunTurnLogic(f.ctx);
  }
  return frame;
}

TEST(Eliminations, LastPlayerStandingWinsAfterTheBanners) {
  vorla_test::RulesFixture f;
  f.state.GameMode = ModePlaying;
  SetupBannerSprites(f.state);
  f.LoadBoard(0);
  f.ClearBoard();
  f.Players({1, 2}, 1, 3);
  f.Put(10, 1, 1);
  CheckEliminations(f.ctx);
  ASSERT_EQ(f.state.EliminatedPlayer, 2);
  RunFrames(f, [&] { return f.state.GameMode == ModeResults; });
  EXPECT_EQ(f.state.GameMode, ModeResults);
  EXPECT_EQ(f.state.TurnFlags, TurnFlag::GameWon);
  EXPECT_TRUE(f.state.StatsPending);
  EXPECT_EQ(f.sound.count(Snd_Winner), 1);
  CollectStatistics(f.ctx);
  EXPECT_TRUE(f.state.ShowWinner);
  EXPECT_EQ(f.state.Players[1].StatBalls, 1);
  EXPECT_EQ(f.state.Players[1].StatCells, 1);
  EXPECT_EQ(f.state.Players[1].RoundsSurvived, 3);
  // One of the 225 cells holds player 1's ball, which leaves 224 for slot 0.
  EXPECT_EQ(f.state.Players[0].StatCells, 224) << "empty and missing cells go to slot 0";
  CollectStatistics(f.ctx);
  EXPECT_EQ(f.state.Players[0].StatCells, 224) << "figures are recounted, not added up";
}

TEST(Eliminations, PlayerOnTurnWhoPutsItselfOutPassesTheTurnOnce) {
  vorla_test::RulesFixture f;
  f.state.GameMode = ModePlaying;
  SetupBannerSprites(f.state);
  f.LoadBoard(0);
  f.ClearBoard();
  f.Players({1, 2, 3}, 2, 3);
  f.Put(10, 1, 1);
  f.Put(11, 3, 1);
  // The end-of-turn pause is already running when player 2 goes out on its own turn, so two
  // separate events could each pass the turn on.
  f.state.TurnFlags = TurnFlag::TurnEndWait;
  f.state.TurnEndTick = f.clock.ticks();
  CheckEliminations(f.ctx);
  RunFrames(f, [&] { return !(f.state.TurnFlags & TurnFlag::EliminationPending); });
  EXPECT_EQ(f.state.CurrentPlayer, 3);
  // Running on until only AwaitInput is left gives a second pass the time to happen; it would move
  // the turn beyond player 3.
  RunFrames(f, [&] { return f.state.TurnFlags == TurnFlag::AwaitInput; });
  EXPECT_EQ(f.state.CurrentPlayer, 3) << "the pending end-of-turn pause must not skip player 3";
}

} // namespace
