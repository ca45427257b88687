/*
 * Tests fire balls from creation to impact, for shots by the hero and by monsters. Balls are put
 * into the game's projectile lists and moved by the update functions alone; monsters are not
 * updated, so they hold still as targets. An impact is judged by what it leaves behind: hit
 * points, wall grid, flashes, sounds and score.
 */
#include <gtest/gtest.h>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Uses speed 700, about 11.7 units per frame, so the 60 frames of flyHeroBalls carry a ball up to
// 700 units, or ten cells. The direction need not have unit length, as makeFireBall normalizes it.
void fireHeroBall(WorldFixture& w, glm::vec3 from, glm::vec3 direction) {
  w.game.heroProjectiles.push_back(makeFireBall(from, direction, 700, w.context));
}

// Runs hero balls until none is left (or a second has passed).
void flyHeroBalls(WorldFixture& w) {
  for (int i = 0; i < 60 && !w.game.heroProjectiles.empty(); ++i) updateHeroProjectiles(w.game, w.context, kFrame);
}

TEST(FireBall, AnEndlessAdditiveSpriteFlyingAlongItsForwardAxis) {
  WorldFixture w;
  for (glm::vec3 direction : {glm::vec3(0, 0, -3), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.6f, 0, 0.8f)}) {
    const auto ball = makeFireBall({10, 20, 30}, direction, 700, w.context);
    const MovingFrame& f = ball->sprite.frame;
    EXPECT_LT(glm::length(f.forward - glm::normalize(direction)), 1e-6f);
    EXPECT_NEAR(glm::dot(f.forward, f.right), 0, 1e-6);
    EXPECT_NEAR(glm::dot(f.forward, f.up), 0, 1e-6);
    EXPECT_EQ(f.position, glm::vec3(10, 20, 30));
    EXPECT_EQ(ball->speed, 700.0f);
    EXPECT_EQ(ball->sprite.width, 10.0f);
    EXPECT_EQ(ball->sprite.frameNames, std::vector<std::string>{"fire_ball.tga"});
    EXPECT_EQ(ball->sprite.destinationBlend, nibbla_platform::Blend::One);
    EXPECT_EQ(ball->sprite.repeats, EffectSprite::kEndless);
  }
}

TEST(HeroBalls, BlocksTakeTwoShotsAndGunsThree) {
  struct Case {
    const char* name;
    bool gun;
    int shots;
  };
  const Case cases[] = {{"Block", false, 2}, {"Gun", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze({"######", "#....#", "######"});
    if (c.gun) {
      w.addGun({1, 4}, 1);
      w.addGun({1, 3}, 1); // the second gun and post must survive the first's end
      // The second gun stands between the hero and the target; opening its cell lets the balls fly
      // on to (1, 4).
      w.game.wallGrid[1][3] = kOpen;
    } else {
      w.addBlock({1, 4});
    }
    // Remembers the address of the second post, to prove later that the first post was the one
    // removed.
    const MdlModel* survivingPost = c.gun ? w.game.gunPosts[1].get() : nullptr;
    int shots = 0;
    while (w.game.wallGrid[1][4] != kOpen && shots < 10) {
      fireHeroBall(w, cellCentre({1, 1}), {0, 0, 1});
      flyHeroBalls(w);
      ++shots;
      EXPECT_TRUE(w.game.heroProjectiles.empty());
    }
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(w.game.foodGrid[1][4], 0);
    EXPECT_EQ(w.game.explosions.size(), 1u) << "one debris burst";
    EXPECT_EQ(w.sound.count("explode_bomb.wav"), c.shots);
    EXPECT_EQ(w.game.flashes.size(), static_cast<size_t>(c.shots)) << "a small burst per shot";
    if (c.gun) {
      ASSERT_EQ(w.game.guns.size(), 1u);
      ASSERT_EQ(w.game.gunPosts.size(), 1u);
      EXPECT_EQ(w.game.gunPosts[0].get(), survivingPost);
      // The second gun had index 1 and moves to 0 when the first is erased, so the lookup by cell
      // must follow the shift.
      EXPECT_EQ(gunAt(w.game, 1, 3), 0u);
    } else {
      EXPECT_TRUE(w.game.blocks.empty());
    }
  }
}

TEST(HeroBalls, SolidWallsAndShiftedBlocksHoldButStopTheShot) {
  WorldFixture w;
  w.setMaze({"######", "#...##", "######"});
  w.addBlock({1, 4}, {12, 0, 0}); // its description moved it off the centre
  w.game.wallGrid[1][4] = 2;
  for (int shot = 0; shot < 5; ++shot) {
    fireHeroBall(w, cellCentre({1, 1}), {0, 0, 1});
    fireHeroBall(w, cellCentre({1, 1}), {0, 0, -1}); // into the solid wall at (1, 0)
    flyHeroBalls(w);
  }
  EXPECT_TRUE(w.game.heroProjectiles.empty());
  EXPECT_EQ(w.game.wallGrid[1][4], 2);
  EXPECT_EQ(w.game.wallGrid[1][0], kSolidWall);
  ASSERT_EQ(w.game.blocks.size(), 1u);
  EXPECT_EQ(w.game.blocks[0]->hitPoints, 100);
  // Five rounds of two balls, one for the block and one for the wall, leave a burst each.
  EXPECT_EQ(w.game.flashes.size(), 10u);
}

TEST(HeroBalls, ShotsToKillByKindAndDifficulty) {
  struct Case {
    const char* model;
    int difficulty, shots;
  };
  // A hit takes 100 times the damage factor. Monster 4 loses 34 at difficulty 2, so three shots
  // make 102; at difficulty 3 it loses 23.8, so four make only 95.2 and a fifth is needed.
  const Case cases[] = {{"monster1.mdl", 2, 1}, {"monster1.mdl", 3, 2}, {"monster2.mdl", 1, 2}, {"monster2.mdl", 3, 3},
                        {"monster3.mdl", 2, 2}, {"monster3.mdl", 3, 3}, {"monster4.mdl", 2, 3}, {"monster4.mdl", 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " difficulty " + std::to_string(c.difficulty));
    WorldFixture w;
    w.context.options.difficulty = c.difficulty;
    w.setMaze({"#######", "#.....#", "#######"});
    w.addMonster(c.model, {1, 4});
    int shots = 0;
    while (!w.game.monsters.empty() && shots < 10) {
      fireHeroBall(w, cellCentre({1, 1}), {0, 0, 1});
      flyHeroBalls(w);
      ++shots;
      if (!w.game.monsters.empty()) {
        EXPECT_TRUE(w.game.monsters[0]->painState);
      }
    }
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(w.game.score, 50.0f);
    EXPECT_EQ(w.sound.count("death2.wav"), 1);
    // The killing shot plays the death sound instead of the explosion, hence one fewer.
    EXPECT_EQ(w.sound.count("explode_bomb.wav"), c.shots - 1);
    // "monster" has seven letters, so index 7 is the digit of the kind; killCounts starts at 0 for
    // kind 1.
    const int kind = c.model[7] - '0';
    EXPECT_EQ(w.game.killCounts[static_cast<size_t>(kind - 1)], 1.0f);
  }
}

TEST(HeroBalls, OnlyTheFirstOfTwoMonstersInReachIsHit) {
  WorldFixture w;
  w.setMaze({"#######", "#.....#", "#######"});
  Monster& first = w.addMonster("monster4.mdl", {1, 4});
  Monster& second = w.addMonster("monster4.mdl", {1, 4});
  first.frame.position.z += 20;
  // The ball starts 20 units from the first and 5 from the second; one frame later, after 11.7
  // units, the gaps are about 8.3 and 6.7. List order decides, not distance.
  second.frame.position.z += 5; // nearer the ball, but later in the list
  fireHeroBall(w, cellCentre({1, 4}), {0, 0, 1});
  updateHeroProjectiles(w.game, w.context, kFrame);
  EXPECT_TRUE(w.game.heroProjectiles.empty());
  // Monster 4 has the damage factor 0.34, so one hit leaves 100 - 34 = 66.
  EXPECT_EQ(first.health, 66);
  EXPECT_TRUE(first.painState);
  EXPECT_EQ(second.health, 100);
  EXPECT_FALSE(second.painState);
}

TEST(HeroBalls, NoSoundWhenSoundIsOff) {
  WorldFixture w;
  w.context.options.soundOn = false;
  w.setMaze({"######", "#....#", "######"});
  fireHeroBall(w, cellCentre({1, 1}), {0, 0, 1});
  flyHeroBalls(w);
  EXPECT_TRUE(w.sound.played.empty());
}

TEST(MonsterBalls, HitTheHeroUnlessShielded) {
  for (const ShieldCase& c : shieldCases()) {
    const bool hits = !c.harmless;
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze({"########", "#......#", "########"});
    w.placeHero(Cell{1, 3});
    c.set(w);
    w.game.monsterProjectiles.push_back(makeFireBall(cellCentre({1, 6}), {0, 0, -1}, 500, w.context));
    float travelled = 0;
    // The ball flies from z = 420 past the hero at z = 210 to the wall's face at z = 35, 385 units
    // in all, so a limit of 600 is enough for both outcomes.
    while (!w.game.monsterProjectiles.empty() && travelled < 600) {
      updateMonsterProjectiles(w.game, w.context, kFrame);
      travelled += 500 * kFrame;
    }
    ASSERT_TRUE(w.game.monsterProjectiles.empty()) << "the wall stops it at last";
    EXPECT_EQ(w.hero().health, hits ? 0 : 100);
    EXPECT_EQ(w.hero().pain, hits);
    ASSERT_EQ(w.game.flashes.size(), 1u);
    EXPECT_EQ(w.game.flashes[0]->width, hits ? 150.0f : 45.0f) << "hero hit, or burst on the wall";
    // A passing ball ends in the wall beyond the hero.
    if (!hits) {
      // Column 1 has its centre at z = 70 and ends 35 units before it, where the wall cell of
      // column 0 begins.
      EXPECT_LT(w.game.flashes[0]->frame.position.z, 70.0f - 35.0f);
    }
  }
}

TEST(MonsterBalls, LeavingTheMazeEndsTheBall) {
  WorldFixture w;
  w.setMaze({});
  // Opens the last row, so that no wall stops the ball before it leaves the grid.
  for (int column = 0; column < kMazeCells; ++column) w.game.wallGrid[24][column] = kOpen;
  w.game.monsterProjectiles.push_back(makeFireBall(cellCentre({24, 5}), {1, 0, 0}, 500, w.context));
  // One step of 0.1 seconds moves the ball 50 units, from x = 24 * 70 = 1680 to 1730, beyond the
  // outer edge of row 24 at 1715.
  updateMonsterProjectiles(w.game, w.context, 0.1f);
  EXPECT_TRUE(w.game.monsterProjectiles.empty());
}

} // namespace
} // namespace nibbla
