/*
 * Tests the two kinds of trap, alone and through updateTraps, which moves them and then hurts a
 * hero standing on the same cell. An electric trap counts its phase down and is dangerous in the
 * last third of each cycle; a moving trap runs back and forth and turns at walls. Each test builds
 * small mazes in a WorldFixture, whose game owns the traps and whose generator sets their starting
 * phase. The first test covers blockAt, which looks up a block by cell.
 */
#include <gtest/gtest.h>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

// The position comes before setCycle, which works out the trap's row and column from it. The
// returned reference stays good when more traps are added, because the vector holds pointers and
// the trap itself does not move.
ElectricTrap& addElectricTrap(WorldFixture& w, Cell cell, float cycle) {
  auto trap = std::make_unique<ElectricTrap>();
  trap->frame.position = cellCentre(cell);
  trap->setCycle(cycle, w.context);
  w.game.electricTraps.push_back(std::move(trap));
  return *w.game.electricTraps.back();
}

MovingTrap& addMovingTrap(WorldFixture& w, Cell cell, glm::vec3 velocity) {
  auto trap = std::make_unique<MovingTrap>();
  trap->frame.position = cellCentre(cell);
  trap->setVelocity(velocity);
  w.game.movingTraps.push_back(std::move(trap));
  return *w.game.movingTraps.back();
}

TEST(BlockAt, FindsOnlyBlocksOnTheExactCellCentre) {
  WorldFixture w;
  w.addBlock({2, 3});
  w.addBlock({4, 5}, {0, 25, 0});  // raised: still on the centre
  w.addBlock({6, 7}, {10, 0, 0});  // shifted along x: never found
  w.addBlock({8, 9}, {0, 0, -5});  // shifted along z: never found
  // The result is the block's index in the order of adding, and 9999 means that no block was
  // found.
  EXPECT_EQ(blockAt(w.game, 2, 3), 0u);
  EXPECT_EQ(blockAt(w.game, 4, 5), 1u);
  EXPECT_EQ(blockAt(w.game, 6, 7), 9999u);
  EXPECT_EQ(blockAt(w.game, 8, 9), 9999u);
  EXPECT_EQ(blockAt(w.game, 3, 2), 9999u);
}

TEST(ElectricTrap, CycleStartsAtARandomMillisecond) {
  WorldFixture w;
  for (float cycle : {3.0f, 6.0f}) {
    // The copy is taken before the trap draws its number, so it yields the same one. For a cycle
    // of 3 that is a value from 0 to 2999, turned into seconds.
    platform::Random copy = w.random;
    const ElectricTrap& trap = addElectricTrap(w, {4, 7}, cycle);
    EXPECT_FLOAT_EQ(trap.phase, static_cast<float>(copy.below(static_cast<uint32_t>(cycle * 1000))) * 0.001f);
    EXPECT_EQ(trap.row, 4);
    EXPECT_EQ(trap.column, 7);
  }
}

TEST(ElectricTrap, DangerousForTheLastThirdOfEachCycle) {
  for (float cycle : {3.0f, 6.0f}) {
    SCOPED_TRACE(cycle);
    WorldFixture w;
    ElectricTrap& trap = addElectricTrap(w, {2, 2}, cycle);
    // Replaces the random start with the beginning of a full cycle, so that the loop covers whole
    // cycles.
    trap.phase = cycle;
    // 1/64 is exact in binary, so adding it up brings no rounding drift.
    const float dt = 1.0f / 64;
    float dangerous = 0, shown = 0;
    for (int i = 0; i < static_cast<int>(cycle * 64) * 4; ++i) {
      trap.update(dt);
      if (trap.dangerous()) dangerous += dt;
      if (trap.lightning.visible) shown += dt;
    }
    // Four cycles of 3 s should be dangerous for 4 s altogether. The tolerance allows one step of
    // error per cycle.
    EXPECT_NEAR(dangerous, 4 * cycle / 3, 4 * dt);
    EXPECT_NEAR(shown, 4 * cycle / 3, 4 * dt);
  }
}

TEST(TrapDamage, ElectricTrapHurtsOnlyInsideItsDangerousThird) {
  struct Case {
    const char* name;
    float phaseAfterUpdate;
    bool hurts;
  };
  // Cycle 3: the phase exactly at a third shows the lightning without harm.
  const Case cases[] = {{"ExactlyAThird", 1.0f, false}, {"JustBelow", 0.99f, true}, {"Above", 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze({"#####", "#...#", "#####"});
    w.placeHero(Cell{1, 2});
    ElectricTrap& trap = addElectricTrap(w, {1, 2}, 3.0f);
    // updateTraps first takes the 0.25 off and then tests for harm, so the phase that counts is
    // the one named in the case.
    trap.phase = c.phaseAfterUpdate + 0.25f;
    updateTraps(w.game, w.context, 0.25f);
    EXPECT_FLOAT_EQ(trap.phase, c.phaseAfterUpdate);
    // The lightning shows up to and including a third, while harm needs a phase below it.
    EXPECT_EQ(trap.lightning.visible, c.phaseAfterUpdate <= 1.0f);
    EXPECT_EQ(w.hero().health, c.hurts ? 0 : 100);
    EXPECT_EQ(w.hero().pain, c.hurts);
    EXPECT_EQ(w.game.flashes.size(), c.hurts ? 1u : 0u);
  }
}

TEST(TrapDamage, NoHarmWhileShieldedOrOffTheCell) {
  std::vector<ShieldCase> cases = shieldCases();
  // A hero with no health left is not hit again, so health stays at 0 instead of falling to -100.
  cases.push_back({"HeroAlreadyDown", [](WorldFixture& w) { w.hero().health = 0; }, true});
  cases.push_back({"NextCell", [](WorldFixture& w) { w.placeHero(Cell{1, 3}); }, true});
  for (const ShieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool moving : {false, true}) {
      SCOPED_TRACE(moving ? "moving trap" : "electric trap");
      WorldFixture w;
      w.setMaze({"######", "#....#", "######"});
      w.placeHero(Cell{1, 2});
      if (moving) {
        addMovingTrap(w, {1, 2}, {0, 0, 100});
      } else {
        // 0.5 is well inside the dangerous third of a cycle of 3, and stays there after the short
        // update below.
        addElectricTrap(w, {1, 2}, 3.0f).phase = 0.5f;
      }
      c.set(w);
      // Read after the case is set up, because the setup may change the health itself.
      const int before = w.hero().health;
      updateTraps(w.game, w.context, 0.01f);
      EXPECT_EQ(w.hero().health, !c.harmless ? before - 100 : before);
      EXPECT_EQ(w.hero().pain, !c.harmless);
    }
  }
}

TEST(TrapDamage, HitsAgainEveryFrame) {
  WorldFixture w;
  w.setMaze({"#####", "#...#", "#####"});
  w.placeHero(Cell{1, 2});
  addMovingTrap(w, {1, 2}, {0, 0, 1});
  for (int i = 0; i < 3; ++i) {
    // Health is restored each time because a hero at 0 is not hurt. Pain from the last hit gives
    // no protection, so all three frames do harm.
    w.hero().health = 100;
    updateTraps(w.game, w.context, 0.01f);
    EXPECT_EQ(w.hero().health, 0);
  }
  EXPECT_EQ(w.game.flashes.size(), 3u);
}

TEST(MovingTrap, ReversesEachTimeItEntersAWallCellsHalf) {
  struct Case {
    const char* name;
    glm::vec3 velocity;
    float low, high; // the coordinate's range: the open cells plus half a cell and a step
  };
  // A dead end of one cell at (2, 2), walls all round.
  const Case cases[] = {{"AlongColumns", {0, 0, 100}, 140 - 35, 140 + 35},
                        {"AlongRows", {100, 0, 0}, 140 - 35, 140 + 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze({"#####", "#####", "##.##", "#####", "#####"});
    MovingTrap& trap = addMovingTrap(w, {2, 2}, c.velocity);
    const float dt = 0.02f;
    int reversals = 0;
    glm::vec3 last = c.velocity;
    for (int i = 0; i < 500; ++i) { // 10 s
      trap.update(dt, w.game);
      const float coordinate = c.velocity.z != 0 ? trap.frame.position.z : trap.frame.position.x;
      EXPECT_GT(coordinate, c.low - 2 * 100 * dt);
      EXPECT_LT(coordinate, c.high + 3 * 100 * dt);
      // A change from the velocity of the frame before counts as one turn.
      if (trap.velocity != last) ++reversals;
      last = trap.velocity;
      EXPECT_EQ(trap.lightning.frame.position.x, trap.frame.position.x);
      EXPECT_EQ(trap.lightning.frame.position.z, trap.frame.position.z);
    }
    // 70 units between the two turning points at 100 units a second.
    EXPECT_NEAR(reversals, 10 * 100 / 72, 2);
  }
}

TEST(MovingTrap, BackingOutOfAWallAlwaysEnds) {
  // A trap inside a wall with no time to move (or no speed) cannot back out;
  // the walk must end all the same. One shut in by walls turns round and
  // stays where it is.
  WorldFixture w;
  w.setMaze({"#####", "#####", "##.##", "#####", "#####"});
  MovingTrap& stuck = addMovingTrap(w, {1, 1}, {0, 0, 100});
  // With no time to move, stepping back gains no ground, so a loop that waited to be clear of the
  // wall would never finish. The trap just reverses.
  stuck.update(0.0f, w.game);
  EXPECT_EQ(stuck.frame.position, cellCentre({1, 1}));
  EXPECT_EQ(stuck.velocity, glm::vec3(0, 0, -100));
  MovingTrap& still = addMovingTrap(w, {3, 3}, {0, 0, 0});
  still.update(0.05f, w.game);
  EXPECT_EQ(still.frame.position, cellCentre({3, 3}));
  MovingTrap& walled = addMovingTrap(w, {1, 1}, {0, 0, 100});
  walled.update(0.05f, w.game);
  // The bound of two cells and ten units is loose on purpose: it shows that the walk ends near its
  // start, not the exact spot.
  EXPECT_LT(glm::length(walled.frame.position - cellCentre({1, 1})), 2 * kCellSize + 10);
}

} // namespace
} // namespace nibbla
