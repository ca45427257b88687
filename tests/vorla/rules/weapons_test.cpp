/*
 * Fires each kind of weapon on a full board and checks damage, fire, mines, target areas and the
 * buying and aiming in the weapon bar. World holds a game state with its services, and its Fire
 * launches a weapon and runs RunWeapon frame by frame until the WeaponActive flag is gone. Tests
 * that look at the state during an effect do these steps by hand instead. Chance is controlled
 * through the seed given to World, so a test covers many outcomes by trying many seeds and stays
 * repeatable.
 */
#include "vorla/rules/weapons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "vorla/rules/board_setup.h"
#include "vorla/rules/weapon_effects.h"

namespace vorla {
namespace {

// Records what was played; looping sounds play until stopped.
class RecordingSound : public SilentSound {
public:
  // Loops are kept in a set, so starting the same loop again does not add a second entry and a
  // single Stop ends it.
  void Play(SoundName name, bool looping) override {
    played.push_back(name);
    if (looping) loops.insert(name);
  }
  void Stop(SoundName name) override { loops.erase(name); }
  bool IsPlaying(SoundName name) const override { return loops.count(name) != 0; }
  int Count(SoundName name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }

  std::vector<SoundName> played;
  std::set<SoundName> loops;
};

constexpr int kCentre = 113; // x = 8, y = 8: every cell within distance 2 exists

// The full 15 x 15 board, player 1 on turn against player 2.
struct World {
  // Cells have to exist before the links are built, since links lead only to cells on the board.
  explicit World(uint64_t seed = 1) : random(seed) {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
    for (int c = 1; c <= kCellCount; ++c) s.Cells[c].Exists = true;
    BuildLinks(s, true);
    LayoutCells(ctx, false);
    s.CurrentPlayer = 1;
    s.Round = 3;
    // Both keep a ball far from the action, so no weapon eliminates them.
    for (int p = 1; p <= 2; ++p) s.Players[static_cast<size_t>(p)].Alive = true;
    Put(1, 1, 1);
    Put(kCellCount, 2, 1);
  }

  // Takes the old content off its owner's total before adding the new, so a cell can be filled
  // again and BallsOnBoard stays right. Putting 0 balls of owner 0 on the last cell, for example,
  // brings player 2 down from 1 to 0. Owners outside the player range have no total.
  void Put(int cell, int owner, int balls) {
    CellRecord& c = s.Cells[cell];
    if (c.Owner >= 1 && c.Owner <= kMaxPlayers) s.Players[static_cast<size_t>(c.Owner)].BallsOnBoard -= c.Balls;
    c.Owner = owner;
    c.Balls = balls;
    if (owner >= 1 && owner <= kMaxPlayers) s.Players[static_cast<size_t>(owner)].BallsOnBoard += balls;
    UpdateTile(s, cell);
  }

  // Fires `weapon` at `cell` as the targeting click does, then runs the
  // effect frame by frame until it ends. False when it never ends.
  bool Fire(int weapon, int cell) {
    // The weapon, its target and the flag must be in place before the launch, as a click would
    // have left them.
    s.SelectedWeapon = weapon;
    s.FocusCell = cell;
    s.TurnFlags = TurnFlag::WeaponActive;
    LaunchWeapon(ctx, weapon);
    // The limit turns an effect that never ends into a failed test instead of a hang.
    for (int frame = 0; frame < 5000; ++frame) {
      clock.beginFrame();
      RunWeapon(ctx);
      if (!(s.TurnFlags & TurnFlag::WeaponActive)) return true;
    }
    return false;
  }

  GameState s;
  InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random;
  RecordingSound sound;
  DrawHooks draw;
  // Declared after the members it is built from, because members are initialised in the order of
  // their declaration.
  GameContext ctx{s, input, clock, random, sound, draw};
};

// A cell burns when its FireSlot is not 0; the value itself is the number of the fire slot in use.
int Burning(const GameState& s) {
  int count = 0;
  for (int c = 1; c <= kCellCount; ++c) count += s.Cells[c].FireSlot != 0;
  return count;
}

// Each weapon's damage to the target and to the cells around it stays within
// its range over many seeded shots; fire starts only where the weapon may.
TEST(WeaponsTest, DamageStaysWithinEachWeaponsBounds) {
  struct Case {
    const char* name;
    int weapon;
    int targetBalls;
    // Balls the target loses, both limits included. A cell cannot lose more than it holds, so the
    // missile's 3 to 6 become exactly 2 on a cell with two balls.
    int minTargetLoss, maxTargetLoss;
    int reach;            // links around the target that may lose balls
    int minNear, maxNear; // loss of each neighbour cell hit (0 = untouched allowed)
    bool mayBurn;
  };
  const Case cases[] = {
      {"AirStrike", WeaponAirStrike, 6, 2, 6, 18, 2, 6, true},
      {"MissileBarrage", WeaponMissileBarrage, 6, 3, 6, 6, 0, 6, false},
      {"Bomb", WeaponBomb, 6, 1, 3, 6, 1, 3, false},
      {"Missile", WeaponMissile, 6, 3, 6, 0, 0, 0, false},
      {"MissileOnTwoBalls", WeaponMissile, 2, 2, 2, 0, 0, 0, false},
      {"MissileOnEmptyCell", WeaponMissile, 0, 0, 0, 0, 0, 0, false},
      {"Lightning", WeaponLightning, 6, 1, 5, 0, 0, 0, true},
      {"LightningOnOneBall", WeaponLightning, 1, 1, 1, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> losses;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      // A new world for each seed keeps damage and fires from one shot out of the next.
      World w(seed);
      w.s.CurrentPlayer = 3; // the attacker owns nothing near the target
      if (c.targetBalls > 0) w.Put(kCentre, 2, c.targetBalls);
      // All 18 cells around the target get 6 balls, so the loss of each can be read later as 6
      // minus what is left.
      for (int k = 1; k <= 18; ++k) w.Put(w.s.Cells[kCentre].Links[static_cast<size_t>(k)], 2, 6);
      const int ballsBefore = w.s.Players[2].BallsOnBoard;
      ASSERT_TRUE(w.Fire(c.weapon, kCentre));
      const int targetLoss = c.targetBalls - w.s.Cells[kCentre].Balls;
      EXPECT_GE(targetLoss, c.minTargetLoss);
      EXPECT_LE(targetLoss, c.maxTargetLoss);
      losses.insert(targetLoss);
      int total = targetLoss;
      for (int k = 1; k <= 18; ++k) {
        const int n = w.s.Cells[kCentre].Links[static_cast<size_t>(k)];
        const int loss = 6 - w.s.Cells[n].Balls;
        total += loss;
        // Links 1 to 6 are the inner ring and 7 to 18 the outer one. A reach of 6 therefore
        // demands that the outer ring stays untouched, and a reach of 0 that both do.
        if (k > c.reach) {
          EXPECT_EQ(loss, 0) << "link " << k;
        } else {
          EXPECT_LE(loss, c.maxNear) << "link " << k;
          EXPECT_GE(loss, c.minNear) << "link " << k;
        }
      }
      // The owner's total must fall by exactly what the cells lost together, the target included.
      EXPECT_EQ(w.s.Players[2].BallsOnBoard, ballsBefore - total);
      if (!c.mayBurn) {
        EXPECT_EQ(Burning(w.s), 0);
      }
      // A finished weapon leaves no flag of its own behind: the player is simply on turn again
      // with nothing selected.
      EXPECT_EQ(w.s.TurnFlags, TurnFlag::AwaitInput);
      EXPECT_EQ(w.s.SelectedWeapon, 0);
    }
    // Every amount in the range turns up over the seeds.
    if (c.maxTargetLoss > c.minTargetLoss) {
      // A range of 2 to 6 has to show 5 different losses, so a value that never comes up fails the
      // test as well.
      EXPECT_EQ(static_cast<int>(losses.size()), c.maxTargetLoss - c.minTargetLoss + 1);
    }
  }
}

// Fire chances: an Air Strike sets a hit cell on fire on 25 in 100 draws; a
// Lightning Attack sets its target on fire on 51 in 100, or 51 in 75 when
// the cell is empty.
TEST(WeaponsTest, FireChancesMatchTheDraws) {
  struct Case {
    const char* name;
    int weapon;
    int targetBalls;
    double expected;
  };
  const Case cases[] = {
      {"AirStrikePerCell", WeaponAirStrike, 6, 0.25},
      {"LightningWithBalls", WeaponLightning, 6, 0.51},
      {"LightningOnEmptyCell", WeaponLightning, 0, 51.0 / 75.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int fires = 0, chances = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      World w(seed);
      if (c.targetBalls > 0) w.Put(kCentre, 2, c.targetBalls);
      ASSERT_TRUE(w.Fire(c.weapon, kCentre));
      fires += Burning(w.s);
      // An Air Strike draws once for each of its 19 cells, 7600 draws over the 400 seeds; a
      // Lightning Attack draws once per shot.
      chances += c.weapon == WeaponAirStrike ? 19 : 1;
    }
    const double rate = static_cast<double>(fires) / chances;
    // The lightning cases rest on only 400 draws, where chance alone moves the rate by about
    // 0.025, so the margin has to be fairly wide.
    EXPECT_NEAR(rate, c.expected, 0.06);
  }
}

TEST(WeaponsTest, AirStrikeWaitsTwoSecondsAndSkipsMissingCells) {
  World w;
  // Cell 1's pattern: only the cells on the board are struck.
  const int corner = 1;
  w.Put(corner, 2, 1);
  w.s.SelectedWeapon = WeaponAirStrike;
  w.s.FocusCell = corner;
  w.s.TurnFlags = TurnFlag::WeaponActive;
  LaunchWeapon(w.ctx, WeaponAirStrike);
  int struck = 0;
  for (int k = 1; k <= 19; ++k) struck += w.s.StrikeSlots[static_cast<size_t>(k)].Cell != 0;
  // From cell 1 the board only goes on by +1 and +15, which gives 1, 2, 16, 3, 17 and 31.
  EXPECT_EQ(struck, 6); // the corner, its two neighbours and three cells at distance 2
  // The last pass starts at or before 2000 ms and ends after it, so the ball must even survive the
  // first frame beyond the two seconds.
  while (w.clock.milliseconds() <= 2000) {
    w.clock.beginFrame();
    RunWeapon(w.ctx);
    ASSERT_EQ(w.s.Cells[corner].Balls, 1) << "struck before the bombers arrived";
  }
  for (int frame = 0; frame < 1000 && (w.s.TurnFlags & TurnFlag::WeaponActive); ++frame) {
    w.clock.beginFrame();
    RunWeapon(w.ctx);
  }
  EXPECT_EQ(w.s.Cells[corner].Balls, 0);
  EXPECT_EQ(w.s.Cells[corner].Owner, 0);
}

TEST(WeaponsTest, DestroyingAPlayersLastBallsEliminatesItOnceTheWeaponEnds) {
  World w;
  // Removes the far ball that World gave player 2; with it the player would stay in the game.
  w.Put(kCellCount, 0, 0);
  // A missile destroys at least 3 balls where there are that many, so two cannot survive it.
  w.Put(kCentre, 2, 2); // player 2's last balls
  w.s.SelectedWeapon = WeaponMissile;
  w.s.FocusCell = kCentre;
  w.s.TurnFlags = TurnFlag::WeaponActive;
  LaunchWeapon(w.ctx, WeaponMissile);
  for (int frame = 0; frame < 1000 && (w.s.TurnFlags & TurnFlag::WeaponActive); ++frame) {
    // Tested before each frame, while the effect is still running. The elimination has to come in
    // the same call that clears WeaponActive, since no further call follows.
    EXPECT_TRUE(w.s.Players[2].Alive) << "eliminated only after the effect";
    w.clock.beginFrame();
    RunWeapon(w.ctx);
  }
  EXPECT_EQ(w.s.Cells[kCentre].Balls, 0);
  EXPECT_FALSE(w.s.Players[2].Alive);
  EXPECT_EQ(w.s.EliminatedPlayer, 2);
  EXPECT_TRUE(w.s.TurnFlags & TurnFlag::EliminationPending);
}

TEST(WeaponsTest, TargetAreaMarksTheCellsEachWeaponHits) {
  struct Case {
    const char* name;
    int weapon;
    int cell;
    int marked;
  };
  const Case cases[] = {
      {"AirStrikeTwoRings", WeaponAirStrike, kCentre, 19},
      {"AirStrikeInTheCorner", WeaponAirStrike, 1, 6},
      {"BarrageOneRing", WeaponMissileBarrage, kCentre, 7},
      {"BombOneRing", WeaponBomb, kCentre, 7},
      {"MissileTheCellAlone", WeaponMissile, kCentre, 1},
      {"NoCell", WeaponBomb, 0, 0},
  };
  World w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TargetArea area = TargetAreaCells(w.s, c.weapon, c.cell);
    // Entries that are not used hold 0, so the marked cells are those that differ from 0.
    const auto marked = std::count_if(area.begin(), area.end(), [](int32_t cell) { return cell != 0; });
    EXPECT_EQ(marked, c.marked);
    // The first entry is the aimed cell itself, and it is 0 when no cell is aimed at.
    EXPECT_EQ(area[0], c.cell);
  }
}

TEST(WeaponsTest, StartFireTakesTheFirstFreeSlotAndStopsAtTwentyFive) {
  World w;
  // Slots are handed out from 1 upwards, so cell 1 gets slot 1 and so on up to 25. Cell 26 finds
  // none free.
  for (int c = 1; c <= 26; ++c) StartFire(w.ctx, c);
  for (int c = 1; c <= 25; ++c) EXPECT_EQ(w.s.Cells[c].FireSlot, c);
  EXPECT_EQ(w.s.Cells[26].FireSlot, 0) << "all 25 slots burn: nothing happens";
  EXPECT_TRUE(w.sound.IsPlaying(Snd_FireLoop));
  // A fire is recorded on both sides, in the slot and in the cell, so both are cleared to put it
  // out by hand.
  w.s.FireSlots[3].Active = false;
  w.s.Cells[3].FireSlot = 0;
  StartFire(w.ctx, 26);
  EXPECT_EQ(w.s.Cells[26].FireSlot, 3);
}

TEST(WeaponsTest, WaterPutsOutTheFireAndStopsTheLoopWithTheLastOne) {
  World w;
  StartFire(w.ctx, kCentre);
  // The centre took slot 1, so this fire has slot 2, and it must keep that number after the first
  // one is out.
  StartFire(w.ctx, 50);
  ASSERT_TRUE(w.Fire(WeaponWater, kCentre));
  EXPECT_EQ(w.s.Cells[kCentre].FireSlot, 0);
  EXPECT_TRUE(w.sound.IsPlaying(Snd_FireLoop)) << "cell 50 still burns";
  ASSERT_TRUE(w.Fire(WeaponWater, 60)); // not burning: animation and sound only
  EXPECT_EQ(w.s.Cells[50].FireSlot, 2);
  EXPECT_TRUE(w.sound.IsPlaying(Snd_FireLoop));
  ASSERT_TRUE(w.Fire(WeaponWater, 50));
  EXPECT_EQ(Burning(w.s), 0);
  EXPECT_FALSE(w.sound.IsPlaying(Snd_FireLoop));
  // The shot at cell 60 found no fire but still played its sound, which makes three.
  EXPECT_EQ(w.sound.Count(Snd_Water), 3);
}

TEST(WeaponsTest, MinesFillAnEmptyCellAndDamageRemovesThem) {
  World w;
  ASSERT_TRUE(w.Fire(WeaponXMines, kCentre));
  EXPECT_EQ(w.s.Cells[kCentre].Owner, kMineOwner);
  EXPECT_EQ(w.s.Cells[kCentre].Balls, 6);
  // Six balls make the tile owner * 6 + 6, the same as (owner + 1) * 6.
  EXPECT_EQ(w.s.Cells[kCentre].Tile, (kMineOwner + 1) * 6);
  const int32_t ownBalls = w.s.Players[1].BallsOnBoard;
  Damage(w.ctx, kCentre, 4);
  EXPECT_EQ(w.s.Cells[kCentre].Balls, 2);
  EXPECT_EQ(w.s.Players[1].BallsOnBoard, ownBalls) << "mines belong to nobody";
  // Five hits on the two mines left stop at 0 instead of going negative.
  Damage(w.ctx, kCentre, 5);
  EXPECT_EQ(w.s.Cells[kCentre].Balls, 0);
  EXPECT_EQ(w.s.Cells[kCentre].Owner, 0) << "an emptied mine cell is an ordinary empty cell";
  // A Lightning Attack on a full mine cell strikes at most Capacity - 1 times.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    World m(seed);
    ASSERT_TRUE(m.Fire(WeaponXMines, kCentre));
    ASSERT_TRUE(m.Fire(WeaponLightning, kCentre));
    // The centre has a capacity of 6, so at most 5 of its 6 mines are struck and one remains.
    EXPECT_GE(m.s.Cells[kCentre].Balls, 1);
  }
}

TEST(WeaponsTest, BuyingNeedsMoneyAnEmptyCellAndAWeaponLeft) {
  struct Case {
    const char* name;
    int weapon;
    int32_t money;
    bool boardFull;
    int32_t usesLeft;
    bool bought;
  };
  const Case cases[] = {
      {"Affordable", WeaponBomb, 10000, false, 1, true},
      {"TooExpensive", WeaponBomb, 999, false, 1, false},
      {"MinesWithNoEmptyCell", WeaponXMines, 10000, true, 1, false},
      {"SecondWeaponThisTurn", WeaponBomb, 10000, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // With one price for all weapons, 999 is short by 1 and 10000 is enough.
    for (int wp = 1; wp <= kWeaponCount; ++wp) w.s.WeaponTable[static_cast<size_t>(wp)].Cost = 1000;
    w.s.Players[1].Money = c.money;
    w.s.WeaponUsesLeft = c.usesLeft;
    // Leaves no empty cell, without which mines cannot be bought whatever the player's money.
    if (c.boardFull)
      for (int cell = 1; cell <= kCellCount; ++cell) w.Put(cell, 2, 1);
    w.s.TurnFlags = TurnFlag::AwaitInput;
    const Rect slot = WeaponSlotRect(w.s, c.weapon);
    // Five pixels in from the slot's corner lies inside the slot, wherever the layout puts it.
    w.input.MouseX = slot.left + 5;
    w.input.MouseY = slot.top + 5;
    w.input.PressLeft();
    RunWeaponBar(w.ctx);
    // The click selects the weapon even when the purchase is refused. Only the Targeting flag, the
    // money and the WeaponsUsed count show that it was bought.
    EXPECT_EQ(w.s.SelectedWeapon, c.weapon);
    EXPECT_EQ(w.s.HoverCell, 0);
    EXPECT_EQ((w.s.TurnFlags & TurnFlag::Targeting) != 0, c.bought);
    EXPECT_EQ(w.s.Players[1].Money, c.bought ? c.money - 1000 : c.money);
    EXPECT_EQ(w.s.Players[1].WeaponsUsed, c.bought ? 1 : 0);
  }
}

TEST(WeaponsTest, TargetingRefusesOccupiedCellsForMinesAndClicksOffTheBoard) {
  World w;
  w.Put(kCentre, 2, 3);
  w.s.SelectedWeapon = WeaponXMines;
  w.s.TurnFlags = TurnFlag::Targeting;
  // The weapon bar takes the target from HoverCell and not from the mouse position, so setting it
  // is enough to aim.
  w.s.HoverCell = kCentre;
  w.input.PressLeft();
  RunWeaponBar(w.ctx);
  EXPECT_EQ(w.s.TurnFlags, TurnFlag::Targeting) << "mines on an occupied cell are ignored";
  w.s.HoverCell = 0;
  w.input.PressLeft();
  RunWeaponBar(w.ctx);
  EXPECT_EQ(w.s.TurnFlags, TurnFlag::Targeting);
  // Two clicks have been refused so far, but only one of them beeped.
  EXPECT_EQ(w.sound.Count(Snd_TinyBeep), 1);
  // The neighbouring cell is empty, so the mines are accepted and targeting gives way to the
  // running weapon.
  w.s.HoverCell = kCentre + 1;
  w.input.PressLeft();
  RunWeaponBar(w.ctx);
  EXPECT_EQ(w.s.TurnFlags, TurnFlag::WeaponActive | TurnFlag::ViewFollow);
  EXPECT_EQ(w.s.FocusCell, kCentre + 1);
  EXPECT_EQ(w.s.Players[1].ViewX, w.s.Cells[kCentre + 1].ViewX) << "the view glides to the target first";
}

} // namespace
} // namespace vorla
