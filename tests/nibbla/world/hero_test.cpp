/*
 * Plays the hero in a small ring of corridors and checks walking, shooting, dying, pickups and
 * carried bonuses. HeroWorld builds the maze, and its step() hands a set of held keys to the
 * hero's update at sixty frames a second. The tests then read the hero, the game state and the
 * recorded sounds. Hits and pickups are applied straight to the game state; what a hit costs is
 * checked after a following step(). The last test needs only a GameState.
 */
#include "nibbla/world/hero.h"

#include <gtest/gtest.h>

#include "nibbla/world/bonus_item.h"
#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60;

struct HeroWorld : WorldFixture {
  HeroWorld() {
    setMaze({"#####",
             "#...#",
             "#.#.#",
             "#...#",
             "#####"});
    // The middle of the top corridor: open to the left and right, with wall above and below.
    placeHero(Cell{1, 2});
  }
  // The keys stay held for all the frames, and step({}) releases them. Only the hero's update is
  // called here.
  void step(KeyState keys, int frames = 1) {
    context.keys = keys;
    for (int i = 0; i < frames; ++i) hero().update(kFrame, game, context);
  }
};

TEST(Hero, OnlyTheFirstHeldDirectionMoves) {
  HeroWorld w;
  const glm::vec3 start = w.hero().frame.position;
  KeyState keys;
  keys.left = keys.up = true;
  w.step(keys);
  EXPECT_LT(w.hero().frame.position.z, start.z);
  // Left lowers z. Up would show as a change of x, so x must stay put.
  EXPECT_NEAR(w.hero().frame.position.x, start.x, 1e-3f);
}

TEST(Hero, FinishesItsHalfCellBeforeAWall) {
  HeroWorld w;
  // Row 2 has a wall at column 2: from (2, 3) moving left the hero may only
  // reach its own cell's centre.
  w.placeHero(cellCentre({2, 3}) + glm::vec3(0, 0, 3));
  KeyState keys;
  keys.left = true;
  w.step(keys, 30);
  // The difference is the hero's offset from the centre of column 3, which starts at +3. It has to
  // reach the centre or pass it, but by less than 6 units. At the 290 units a second used in the
  // level check a frame covers about 4.8, so one stride of overshoot fits.
  EXPECT_LE(w.hero().frame.position.z - 3 * kCellSize, 0.0f);
  EXPECT_GT(w.hero().frame.position.z - 3 * kCellSize, -6.0f);
}

TEST(Hero, LanePullAimsAtTwoUnitsOffCentre) {
  struct Case {
    const char* name;
    float offsetX;
    float expectedDrift; // sign of the change of x while moving left
  };
  // The offset lies along x, across the walking direction. From 1.5 the hero drifts out toward 2,
  // from 20 back toward it and from -20 up, while -0.5 is close enough to be let alone.
  for (const Case c : {Case{"SmallOffsetIsLeftAlone", -0.5f, 0.0f}, Case{"PushedUpToTwo", 1.5f, 1.0f},
                       Case{"PulledBackFromFar", 20.0f, -1.0f}, Case{"PushedUpFromBelow", -20.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    w.placeHero(cellCentre({1, 2}) + glm::vec3(c.offsetX, 0, 0));
    const float before = w.hero().frame.position.x;
    KeyState keys;
    keys.left = true;
    w.step(keys);
    const float drift = w.hero().frame.position.x - before;
    // Only the direction of one frame's drift is tested. The product is positive when the signs
    // agree: a negative drift from offset 20 times -1 passes.
    if (c.expectedDrift == 0) EXPECT_FLOAT_EQ(drift, 0);
    else EXPECT_GT(drift * c.expectedDrift, 0);
  }
}

TEST(Hero, ShotsFollowTheCarriedBonuses) {
  struct Case {
    const char* name;
    int bonus;
    size_t balls;
    float period;
  };
  for (const Case c : {Case{"Plain", 0, 1, 0.75f}, Case{"FastShot", kFastShot, 1, 0.4f},
                       Case{"TwoBullets", kTwoBullets, 2, 0.75f}, Case{"FourSides", kFourSides, 4, 0.75f}}) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    // A bonus of 0 in the table means none is carried.
    if (c.bonus) w.activate(c.bonus);
    KeyState keys;
    keys.fire = true;
    w.step(keys);
    EXPECT_EQ(w.game.heroProjectiles.size(), c.balls);
    EXPECT_FLOAT_EQ(w.hero().countdowns[kShotCooldown].period, c.period);
    // One sound for each volley, even when four balls leave at once.
    EXPECT_EQ(w.sound.count("rocket1.wav"), 1);
    w.step(keys); // the cooldown holds the next shot back
    EXPECT_EQ(w.game.heroProjectiles.size(), c.balls);
  }
}

TEST(Hero, LosingTheLastLifeStartsDeathAndGameOver) {
  HeroWorld w;
  w.game.lives = 1;
  w.activate(kArmour);
  // Unlimited bonuses have to end with the last life too, so one stands beside the timed armour.
  w.game.activeBonuses.push_back({kFastShot, "", kUnlimitedBonus});
  hurtHero(w.game, w.context, 100);
  w.step({});
  EXPECT_EQ(w.game.lives, 0);
  EXPECT_FLOAT_EQ(w.hero().countdowns[kDeathCountdown].remaining, 3.0f);
  EXPECT_FLOAT_EQ(w.game.countdown(kGameOverCountdown).remaining, 3.0f);
  for (const ActiveBonus& bonus : w.game.activeBonuses) EXPECT_EQ(bonus.remaining, 0) << bonus.kind;
  // Out of lives the hero does not come back when the countdown runs out.
  for (int i = 0; i < 240; ++i) w.step({});
  // The 240 frames are four seconds, one more than the death countdown, so a return would have
  // happened by now.
  EXPECT_LT(w.hero().health, 1);
}

TEST(Hero, TwoHitsInOneFrameCostOneLife) {
  HeroWorld w;
  hurtHero(w.game, w.context, 100);
  w.step({});
  hurtHero(w.game, w.context, 100); // a second bite while already dying
  w.step({});
  // The game starts with five lives. The second hit lands while the death countdown runs and must
  // not take another.
  EXPECT_EQ(w.game.lives, 4);
  for (int i = 0; i < 200; ++i) w.step({});
  // The 200 frames last about 3.3 seconds, enough for the three-second countdown to end and
  // restore full health.
  EXPECT_EQ(w.hero().health, 100); // returned in place
  EXPECT_EQ(w.game.lives, 4);
}

TEST(Hero, PickupsApplyByModel) {
  struct Case {
    const char* model;
    std::vector<ActiveBonus> before;
    int health;
    // expected afterwards
    std::vector<std::pair<int, float>> bonuses;
    int lives, healthAfter, score;
    float timeLeft;
  };
  // A timed bonus already carried is extended: armour with 3 seconds left goes to 13. An unlimited
  // one stays unlimited instead of gaining ten seconds. Two bullets replace four sides, whose
  // entry stays in the list with no time left. The clock adds 30 seconds to the 100 set below.
  const Case cases[] = {
      {"armour1.x", {{kArmour, "", 3.0f}}, 100, {{kArmour, 13.0f}}, 5, 100, 0, 100},
      {"superspeed.x", {}, 100, {{kSuperSpeed, 10.0f}}, 5, 100, 0, 100},
      {"fastshot.x", {{kFastShot, "", kUnlimitedBonus}}, 100, {{kFastShot, kUnlimitedBonus}}, 5, 100, 0, 100},
      {"2bullet.x", {{kFourSides, "", kUnlimitedBonus}}, 100, {{kFourSides, 0}, {kTwoBullets, kUnlimitedBonus}}, 5,
       100, 0, 100},
      {"health1.x", {}, 80, {}, 5, 100, 0, 100},
      {"heart1.x", {}, 100, {}, 6, 100, 0, 100},
      {"bugs.x", {}, 100, {}, 5, 100, 500, 100},
      {"clock.x", {}, 100, {}, 5, 100, 0, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    HeroWorld w;
    w.game.timeLeft = 100;
    w.game.activeBonuses = c.before;
    w.hero().health = c.health;
    applyPickup(w.game, w.context, c.model);
    ASSERT_EQ(w.game.activeBonuses.size(), c.bonuses.size());
    // Compared by position, so an entry already carried keeps its place and a new one goes to the
    // end.
    for (size_t i = 0; i < c.bonuses.size(); ++i) {
      EXPECT_EQ(w.game.activeBonuses[i].kind, c.bonuses[i].first);
      EXPECT_FLOAT_EQ(w.game.activeBonuses[i].remaining, c.bonuses[i].second);
    }
    EXPECT_EQ(w.game.lives, c.lives);
    EXPECT_EQ(w.hero().health, c.healthAfter);
    EXPECT_FLOAT_EQ(w.game.score, static_cast<float>(c.score));
    EXPECT_FLOAT_EQ(w.game.timeLeft, c.timeLeft);
  }
}

TEST(Hero, WalksOverAnItemToPickItUp) {
  HeroWorld w;
  auto item = std::make_unique<BonusItem>();
  item->bind("bugs.x", w.meshes, w.device);
  item->place(cellCentre({1, 1}), 0.35f);
  w.game.bonusItems.push_back(std::move(item));
  KeyState keys;
  keys.left = true;
  // The item lies one cell to the left. Twenty frames are a third of a second, long enough to
  // reach it.
  w.step(keys, 20);
  EXPECT_TRUE(w.game.bonusItems.empty());
  EXPECT_FLOAT_EQ(w.game.score, 500);
  EXPECT_EQ(w.sound.count("take_bonus.wav"), 1);
}

TEST(ActiveBonuses, TimedRunDownUnlimitedStay) {
  GameState game;
  addActiveBonus(game, kGlue, "glue1.tga", 0.5f);
  addActiveBonus(game, kTwoBullets, "2bullet.tga", kUnlimitedBonus);
  updateActiveBonuses(game, 0.3f);
  ASSERT_EQ(game.activeBonuses.size(), 2u);
  EXPECT_FLOAT_EQ(game.activeBonuses[0].remaining, 0.2f);
  // 0.2 seconds less 0.3 falls below zero, so the entry is removed and the unlimited one moves up
  // to index 0.
  updateActiveBonuses(game, 0.3f);
  ASSERT_EQ(game.activeBonuses.size(), 1u);
  EXPECT_EQ(game.activeBonuses[0].kind, kTwoBullets);
  EXPECT_FLOAT_EQ(game.activeBonuses[0].remaining, kUnlimitedBonus);
}

} // namespace
} // namespace nibbla
