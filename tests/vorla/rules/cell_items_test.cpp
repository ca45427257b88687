/*
 * Checks what happens when a ball lands on a cell that holds an item. ItemBoard already makes the
 * click in its constructor, so a test begins with the item's event running, lets frames pass until
 * TurnFlag::ItemEvent clears and then looks at money, balls, owners and sounds. The last test
 * builds its own boards because the cell must burn before the click.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/chain_reaction.h"
#include "vorla/rules/turn_flow.h"

namespace {
using namespace vorla;

struct ItemBoard : vorla_test::RulesFixture {
  ItemBoard(int item, int round) {
    state.GameMode = ModePlaying;
    SetupBannerSprites(state);
    LoadBoard(0);
    ClearBoard();
    Players({1, 2}, 1, round);
    Put(200, 2, 1);
    state.Cells[113].Item = static_cast<uint8_t>(item);
    state.Players[1].BallsLeft = 4;
    state.TurnFlags = TurnFlag::AwaitInput;
    state.HoverCell = 113;
    input.PressLeft();
    PlaceBall(ctx);
  }
  // Returns how many 60 Hz frames the event took. One that does not end gives 2000 instead of a
  // hang, so callers must check the result.
  int RunUntilItemEnds() {
    int frame = 0;
    for (; frame < 2000 && (state.TurnFlags & TurnFlag::ItemEvent); ++frame) {
      Advance(1000.0 / 60);
      RunTurnLogic(ctx);
    }
    return frame;
  }
};

TEST(SpecialItems, ExtraTurnRefillsTheBallsWhenItsSoundEnds) {
  ItemBoard b(1, 2);
  EXPECT_TRUE(b.state.TurnFlags & TurnFlag::ItemEvent);
  // An ordinary placement would have left 3.
  EXPECT_EQ(b.state.Players[1].BallsLeft, 4);
  b.sound.stillPlaying = {Snd_Turn};
  b.Advance(100);
  RunTurnLogic(b.ctx);
  EXPECT_TRUE(b.state.TurnFlags & TurnFlag::ItemEvent) << "waits for the sound";
  b.sound.stillPlaying.clear();
  b.RunUntilItemEnds();
  EXPECT_EQ(b.state.Cells[113].Item, 0);
  EXPECT_TRUE(b.state.TurnFlags & TurnFlag::AwaitInput);
  EXPECT_EQ(b.sound.count(Snd_Disperse), 1);
}

TEST(SpecialItems, MoneyIsCappedAndCountedUpIn250Steps) {
  // The item pays 5000 per round up to 75000, so rounds 15 and 20 pay the same; the extra 500 is
  // for placing the ball. Counting up takes 250 frames for any of these amounts, which means 20 a
  // frame in round 1 and 300 in round 15.
  struct Case {
    int round, amount;
  } cases[] = {{1, 5000}, {3, 15000}, {15, 75000}, {20, 75000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    ItemBoard b(2, c.round);
    const int frames = b.RunUntilItemEnds();
    EXPECT_EQ(b.state.Players[1].Money, 500 + c.amount);
    EXPECT_EQ(frames, 250);
    EXPECT_EQ(b.sound.count(Snd_SlotEnd), 1);
  }
}

TEST(SpecialItems, StarBurstTakesNeighboursButNotMines) {
  ItemBoard b(3, 4);
  b.Put(112, 2, 3); // enemy: taken with all its balls
  b.Put(114, kMineOwner, 2);
  b.Put(127, 1, 2); // own: left as it is
  const int frames = b.RunUntilItemEnds();
  EXPECT_GT(frames, 120) << "stars wait 2 seconds after arriving";
  EXPECT_EQ(b.state.Cells[112].Owner, 1);
  EXPECT_EQ(b.state.Cells[112].Balls, 3);
  EXPECT_EQ(b.state.Cells[114].Owner, kMineOwner);
  EXPECT_EQ(b.state.Cells[114].Balls, 2);
  EXPECT_EQ(b.state.Cells[127].Balls, 2);
  for (int n : {128, 99, 98}) {
    EXPECT_EQ(b.state.Cells[n].Owner, 1) << n;
    EXPECT_EQ(b.state.Cells[n].Balls, 1) << n;
  }
  EXPECT_EQ(b.state.Players[2].BallsOnBoard, 1);
  // The ball placed on 113, three captured, two own, and three new ones on empty neighbours.
  EXPECT_EQ(b.state.Players[1].BallsOnBoard, 1 + 3 + 2 + 3);
}

TEST(SpecialItems, BurntBallOnAnItemCellStillTriggersIt) {
  // Burning is random, so seeds are tried until a ball burns; the item must go off in each try.
  for (uint64_t seed = 1; seed < 40; ++seed) {
    vorla_test::RulesFixture f(seed);
    f.LoadBoard(0);
    f.ClearBoard();
    f.Players({1, 2}, 1, 2);
    f.state.Cells[113].Item = 1;
    f.state.Cells[113].FireSlot = 1;
    f.state.Players[1].BallsLeft = 4;
    f.state.TurnFlags = TurnFlag::AwaitInput;
    f.state.HoverCell = 113;
    PlaceBall(f.ctx);
    EXPECT_TRUE(f.state.TurnFlags & TurnFlag::ItemEvent);
    if (f.state.Cells[113].Balls == 0) return; // found a burnt ball
  }
  FAIL() << "no ball burnt in 40 tries";
}

} // namespace
