/*
 * Checks how guns are placed, turn, decide and fire. Each test builds its own WorldFixture and
 * adds guns by cell and kind, then either calls one method of the gun directly or runs whole
 * frames through step(). Decisions are not reported by the gun, so the tests infer them from its
 * fire countdown: the repeats left or the time remaining. The aim and the frame's right axis are
 * the other shared thread, since a gun has finished turning when the two are equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::length(a - b) < tolerance; }

void step(Gun& gun, WorldFixture& w, float seconds) {
  gun.advanceFrame(seconds);
  gun.update(seconds, w.game, w.context);
}

TEST(GunCreate, KindsFaceTheirCorridorAndAimWithTheirRightAxis) {
  struct Case {
    int kind;
    glm::vec3 forward, aim;
  };
  // Kinds 5 and 10 start out facing the same way as kind 2.
  const Case cases[] = {
      {1, {-1, 0, 0}, {0, 0, 1}}, {2, {0, 0, 1}, {1, 0, 0}},  {3, {1, 0, 0}, {0, 0, -1}},
      {4, {0, 0, -1}, {-1, 0, 0}}, {5, {0, 0, 1}, {1, 0, 0}}, {10, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WorldFixture w;
    const Gun& gun = w.addGun({3, 3}, c.kind);
    EXPECT_TRUE(near(gun.frame.forward, c.forward, 0.03f));
    EXPECT_TRUE(near(gun.aim, c.aim, 0.03f));
    // Exact on purpose: both may lean up to 0.03 from the round values in the table, but the aim
    // has to be the very same vector as the right axis, or the gun would start out turning.
    EXPECT_EQ(gun.aim, gun.frame.right);
    EXPECT_EQ(gun.row, 3);
    EXPECT_EQ(gun.column, 3);
    EXPECT_EQ(gun.health, 100);
  }
}

TEST(GunFire, FirstDecisionAfterSevenPeriodsThenEveryTwo) {
  // Periods 0.5 / sqrt(level) that frames of a sixteenth period add up to exactly.
  for (int level : {1, 4, 16}) {
    SCOPED_TRACE(level);
    WorldFixture w;
    w.game.level = level;
    Gun& gun = w.addGun({3, 3}, 2);
    // Levels 1, 4 and 16 give 0.5, 0.25 and 0.125 seconds. A sixteenth of each is still a power of
    // two, so repeated subtraction leaves no rounding error.
    const float period = 0.5f / std::sqrt(static_cast<float>(level));
    EXPECT_FLOAT_EQ(gun.firePeriod, period);
    const float dt = period / 16;
    std::vector<int> decisions; // in periods
    // Twelve periods take in the decisions at 7, 9 and 11 and stop short of the next at 13.
    for (int frame = 1; frame <= 16 * 12; ++frame) {
      // Has to be read before the step, because the same update that finds the countdown spent
      // also restarts it.
      const bool ranOut = gun.countdowns[kFireCountdown].repeats == 0;
      step(gun, w, dt);
      // A decision restarts the spent countdown for one more round.
      if (ranOut && gun.countdowns[kFireCountdown].repeats == 1) decisions.push_back(frame / 16);
    }
    EXPECT_EQ(decisions, (std::vector<int>{7, 9, 11}));
  }
}

TEST(GunFire, ShotsLeaveTheMuzzleAlongTheBarrel) {
  WorldFixture w;
  Gun& gun = w.addGun({3, 3}, 3);
  gun.shoot(w.game, w.context);
  EXPECT_EQ(gun.sequenceName(), "shoot1");
  ASSERT_EQ(w.game.monsterProjectiles.size(), 1u);
  const Projectile& ball = *w.game.monsterProjectiles.front();
  const glm::vec3 f = gun.frame.forward;
  // The muzzle is 40 units along the barrel and 64 up. Only x and z of the direction are used, so
  // a slight lean of the barrel does not change the height.
  EXPECT_TRUE(near(ball.sprite.frame.position, gun.frame.position + glm::vec3(f.x * 40, 64, f.z * 40)));
  EXPECT_TRUE(near(ball.sprite.frame.forward, glm::normalize(f)));
  EXPECT_EQ(ball.speed, 400.0f);
}

TEST(GunFire, AboutOneDecisionInFiveShoots) {
  WorldFixture w(3);
  w.game.level = 16;
  Gun& gun = w.addGun({3, 3}, 2);
  const float dt = gun.firePeriod / 16;
  // The first decision takes 7 periods and the other 499 take 2 each, which makes 1005 periods of
  // 16 frames. One in five of 500 is 100 shots; the spread of such a draw is about 9, so the
  // bounds at 70 and 130 lie more than three spreads away.
  for (int frame = 0; frame < 16 * (7 + 2 * 499); ++frame) step(gun, w, dt);
  // 500 decisions.
  EXPECT_GT(w.game.monsterProjectiles.size(), 70u);
  EXPECT_LT(w.game.monsterProjectiles.size(), 130u);
}

TEST(GunAim, TurningGunChoosesAmongOpenSidesOnly) {
  using Aim = std::tuple<float, float, float>;
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> maze;
    std::set<Aim> aims; // empty: the start aim stays
  };
  // A gun of kind 5 starts facing the next column. In DeadEnd that is the one open side, so there
  // is nothing else to turn to.
  const Case cases[] = {
      // Open above and below: barrel up the rows (aim +z) or down them (aim -z).
      {"Corridor", {"#####", "##.##", "##g##", "##.##", "#####"}, {{0, 0, 1}, {0, 0, -1}}},
      {"Crossing", {"#####", "##.##", "#.g.#", "##.##", "#####"}, {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}}},
      {"DeadEnd", {"#####", "#####", "##g.#", "#####", "#####"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze(c.maze);
    Gun& gun = w.addGun({2, 2}, 5);
    // Taken from the gun rather than written as (1, 0, 0), because the set compares exactly and
    // the start aim matches that only within a tolerance.
    const Aim start{gun.aim.x, gun.aim.y, gun.aim.z};
    std::set<Aim> seen;
    for (int i = 0; i < 100; ++i) {
      gun.chooseAim(w.game, w.context);
      seen.insert({gun.aim.x, gun.aim.y, gun.aim.z});
    }
    EXPECT_EQ(seen, c.aims.empty() ? std::set<Aim>{start} : c.aims);
  }
}

TEST(GunAim, TurnReachesTheNewAimAndDecidesOnlyWhenThere) {
  for (glm::vec3 aim : {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)}) {
    SCOPED_TRACE(aim.x + 2 * aim.z);
    WorldFixture w;
    Gun& gun = w.addGun({3, 3}, 5);
    gun.aim = aim;
    gun.countdowns[kFireCountdown].clear(); // a decision is due
    const float dt = 1.0f / 64;
    float t = 0;
    // Ends on exact equality, so the turn has to land on the aim and not merely come near it. The
    // five-second limit keeps a gun that never arrives from hanging the test.
    while (gun.frame.right != aim && t < 5.0f) {
      EXPECT_EQ(gun.countdowns[kFireCountdown].remaining, 0.0f) << "no decision while turning";
      step(gun, w, dt);
      t += dt;
    }
    EXPECT_EQ(gun.frame.right, aim);
    // Two radians a second, the short way round: at most half a circle.
    EXPECT_LT(t, 3.1416f / 2 + 2 * dt);
    // The barrel came round with it: aim (0, 0, 1) fires toward -x, and so on.
    EXPECT_TRUE(near(gun.frame.forward, {-aim.z, 0, aim.x}, 0.05f));
    // The first frame after arrival takes the decision that was due, which winds the countdown
    // back to a full period.
    step(gun, w, dt);
    EXPECT_EQ(gun.countdowns[kFireCountdown].remaining, gun.firePeriod);
  }
}

TEST(GunAt, OnlyTheExactCellCentre) {
  WorldFixture w;
  w.addGun({3, 4}, 1);
  w.addGun({5, 6}, 2);
  EXPECT_EQ(gunAt(w.game, 3, 4), 0u);
  EXPECT_EQ(gunAt(w.game, 5, 6), 1u);
  EXPECT_EQ(gunAt(w.game, 4, 3), 9999u);
  // Half a unit off the centre is enough to miss; 9999 is the answer for no gun.
  w.game.guns[0]->frame.position.z += 0.5f;
  EXPECT_EQ(gunAt(w.game, 3, 4), 9999u);
}

} // namespace
} // namespace nibbla
