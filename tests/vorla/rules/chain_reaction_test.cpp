/*
 * Plays short turns on an almost empty board and checks how full cells burst, pay, capture and
 * hand the turn back. A test sets cells and TurnFlags, then either places a ball with Click or
 * starts directly in TurnFlag::ChainReaction, and resolves the chain one Wave at a time. Random
 * outcomes are repeated over several seeds or measured as a rate from a fixed seed, so results are
 * repeatable.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/chain_reaction.h"

namespace {
using namespace vorla;

// HEXAGON emptied, players 1 and 2 in the game, player 1 on turn.
struct ChainBoard : vorla_test::RulesFixture {
  explicit ChainBoard(int round = 3, uint64_t seed = 1) : RulesFixture(seed) {
    LoadBoard(0);
    ClearBoard();
    Players({1, 2}, 1, round);
    Put(200, 2, 1); // keeps player 2 in the game
  }
  // Callers set AwaitInput and BallsLeft beforehand; neither is touched here.
  void Click(int cell) {
    state.HoverCell = cell;
    input.PressLeft();
    PlaceBall(ctx);
  }
  // The clock moves first, so no two waves share a tick.
  void Wave() {
    Advance(151);
    OverflowWave(ctx);
  }
};

TEST(ChainReaction, FullCellPaysAndEmptiesIntoItsNeighbours) {
  ChainBoard b;
  b.state.TurnFlags = TurnFlag::AwaitInput;
  b.state.Players[1].BallsLeft = 4;
  b.Put(8, 1, 2); // capacity 3: neighbours 22, 23 and 9
  b.Click(8);
  EXPECT_EQ(b.state.Players[1].Money, 500);
  EXPECT_EQ(b.state.TurnFlags, TurnFlag::ChainReaction);
  EXPECT_FALSE(b.input.LeftDown()) << "the click is consumed";
  b.Wave();
  // The burst pays 225 for each of its three balls on top of the 500 for the placement, 1175 in
  // all.
  EXPECT_EQ(b.state.Players[1].Money, 500 + 3 * 225);
  EXPECT_EQ(b.state.Cells[8].Balls, 0);
  EXPECT_EQ(b.state.Cells[8].Owner, 0);
  for (int n : {22, 23, 9}) {
    EXPECT_EQ(b.state.Cells[n].Owner, 1) << n;
    EXPECT_EQ(b.state.Cells[n].Balls, 1) << n;
  }
  EXPECT_EQ(b.state.Players[1].BallsOnBoard, 3);
  EXPECT_EQ(b.state.TurnFlags, TurnFlag::ChainReaction) << "a chain ends only with a quiet wave";
  // The neighbours hold one ball each, so nothing bursts; with three balls left the turn goes back
  // to waiting for a click.
  b.Wave();
  EXPECT_EQ(b.state.TurnFlags, TurnFlag::AwaitInput);
  EXPECT_EQ(b.state.ChainBonus, 0);
}

TEST(ChainReaction, LastBallOfTheTurnWaitsForTheChainThenPauses) {
  ChainBoard b;
  b.state.TurnFlags = TurnFlag::AwaitInput;
  b.state.Players[1].BallsLeft = 1;
  b.Put(8, 1, 2);
  b.Click(8);
  b.Wave();
  b.Wave();
  // With no ball left, the same quiet wave leads to the pause instead, timed from this tick.
  EXPECT_EQ(b.state.TurnFlags, TurnFlag::TurnEndWait);
  EXPECT_EQ(b.state.TurnEndTick, b.clock.ticks());
}

TEST(ChainReaction, ClicksOnOtherPlayersAndMinesAreRefused) {
  ChainBoard b;
  b.Put(50, 2, 1);
  b.Put(51, kMineOwner, 2);
  for (int cell : {50, 51}) {
    b.state.TurnFlags = TurnFlag::AwaitInput;
    b.state.Players[1].BallsLeft = 4;
    b.Click(cell);
    EXPECT_EQ(b.state.Players[1].BallsLeft, 4) << cell;
    EXPECT_EQ(b.state.Players[1].Money, 0) << cell;
  }
  EXPECT_EQ(b.sound.count(Snd_TinyBeep), 2);
}

// How often a ball from an exploding 113 (6 balls, player 1) takes 112
// (2 balls of player 2) under the given conditions.
double CaptureRate(int round, int chainBonus, int team1, int team2) {
  int captured = 0;
  constexpr int kTrials = 2000;
  // One board serves all trials so that the random sequence runs on. A new board with seed 7 in
  // each trial would repeat the same draw.
  ChainBoard b(round, 7);
  for (int t = 0; t < kTrials; ++t) {
    b.ClearBoard();
    b.Put(200, 2, 1);
    b.Put(113, 1, 6);
    b.Put(112, 2, 2);
    // Set again in each trial because bursting cells raise it.
    b.state.ChainBonus = chainBonus;
    b.state.Players[1].Team = team1;
    b.state.Players[2].Team = team2;
    b.state.TurnFlags = TurnFlag::ChainReaction;
    b.Wave();
    captured += b.state.Cells[112].Owner == 1 ? 1 : 0;
  }
  return static_cast<double>(captured) / kTrials;
}

TEST(ChainReaction, CaptureChances) {
  // Six balls attack two in each case. Round 1 ignores even a bonus of 30, while in round 3 a
  // bonus of 20 lifts 0.80 to certainty. Equal team numbers make team mates unless the number is
  // 0.
  struct Case {
    const char* name;
    int round, bonus, team1, team2;
    double rate;
  } cases[] = {
      {"RoundOneIsAlways25", 1, 30, 0, 0, 0.25},
      {"LaterRoundsUseTheBallDifference", 3, 0, 0, 0, 0.80},
      {"ChainBonusMakesItCertain", 3, 20, 0, 0, 1.0},
      {"TeamMatesAlwaysCapture", 1, 0, 2, 2, 1.0},
      {"TeamZeroIsNoTeam", 1, 0, 0, 0, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 2000 trials the standard error is below 0.01, so 0.03 leaves room for about three of
    // them.
    EXPECT_NEAR(CaptureRate(c.round, c.bonus, c.team1, c.team2), c.rate, 0.03);
  }
}

TEST(ChainReaction, BallsIntoEmptyAndOwnCellsAlwaysArrive) {
  // Round 1 is the strictest setting, as a capture there succeeds one time in four. Cell 112 goes
  // from 3 to 4 balls, below its capacity of 6, and so does not burst.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    ChainBoard b(1, seed);
    b.Put(113, 1, 6);
    b.Put(112, 1, 3);
    b.state.TurnFlags = TurnFlag::ChainReaction;
    b.Wave();
    EXPECT_EQ(b.state.Cells[112].Balls, 4);
    for (int n : {127, 128, 114, 99, 98}) EXPECT_EQ(b.state.Cells[n].Owner, 1);
  }
}

TEST(ChainReaction, BurningCellsBurnAboutHalfTheBallsPlacedOnThem) {
  ChainBoard b(3, 5);
  b.state.FireSlots[1].Active = true;
  int burnt = 0;
  constexpr int kTrials = 1000;
  for (int t = 0; t < kTrials; ++t) {
    b.ClearBoard();
    b.Put(200, 2, 1);
    b.state.Cells[60].FireSlot = 1;
    b.state.TurnFlags = TurnFlag::AwaitInput;
    b.state.Players[1].BallsLeft = 4;
    // Frees the slots, so that slot 1 tells about this trial alone.
    for (auto& splash : b.state.SplashSlots) splash.Active = false;
    b.Click(60);
    EXPECT_EQ(b.state.Players[1].BallsLeft, 3) << "a burnt ball still counts as placed";
    const bool wasBurnt = b.state.Cells[60].Balls == 0;
    burnt += wasBurnt ? 1 : 0;
    EXPECT_EQ(b.state.SplashSlots[1].Active, wasBurnt);
  }
  EXPECT_NEAR(burnt / double(kTrials), 0.5, 0.05);
}

TEST(ChainReaction, MinesAbsorbBallsAndHoldTheChainOpenWhileHitsRun) {
  ChainBoard b;
  b.Put(113, 1, 6);
  b.Put(112, kMineOwner, 1);
  b.state.TurnFlags = TurnFlag::ChainReaction;
  b.Wave();
  EXPECT_EQ(b.state.Cells[112].Owner, 0) << "the last mine is used up";
  EXPECT_EQ(b.state.Cells[112].Balls, 0);
  EXPECT_EQ(b.sound.missiles, 1);
  EXPECT_EQ(b.state.BlockHitsRunning, 1);
  b.Wave(); // nothing explodes, but the hit effect still runs
  EXPECT_TRUE(b.state.TurnFlags & TurnFlag::ChainReaction);
  // Gives up after 200 frames, about 3.3 seconds, so an effect that does not finish fails the
  // check below instead of hanging the test.
  for (int frame = 0; frame < 200 && b.state.BlockHitsRunning > 0; ++frame) {
    b.Advance(1000.0 / 60);
    RunHitEffects(b.ctx);
  }
  EXPECT_EQ(b.state.BlockHitsRunning, 0);
  b.Wave();
  EXPECT_FALSE(b.state.TurnFlags & TurnFlag::ChainReaction);
}

TEST(ChainReaction, OwnersChangeAtOnceButCountsAreFromTheWaveStart) {
  ChainBoard b;
  // 112 (capacity 6, full, player 2) explodes first in index order and
  // sends one ball into 113; 113 is full too and explodes with its balls of
  // the wave start, taken over by the current player in the meantime.
  b.Put(112, 2, 6);
  b.Put(113, 1, 6);
  b.state.TurnFlags = TurnFlag::ChainReaction;
  b.Wave();
  // Both cells sent six balls and got one back from the other.
  EXPECT_EQ(b.state.Cells[112].Balls, 1);
  EXPECT_EQ(b.state.Cells[113].Balls, 1);
  // Player 1, whose turn it is, is paid for both bursts although 112 began as player 2's: 12 balls
  // at 450 make 5400.
  EXPECT_EQ(b.state.Players[1].Money, 2 * 6 * 450);
  EXPECT_EQ(b.state.ChainBonus, 2);
}

} // namespace
