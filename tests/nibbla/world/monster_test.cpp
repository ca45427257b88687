/*
 * Tests how a monster starts, picks a flank target, walks, bites, shoots, suffers pain, idles,
 * dies and is born again. A test sets up a WorldFixture with a maze, hero and monsters, drives the
 * game functions by hand in short time steps and reads the state they leave. Cells lie 70 units
 * apart, rows along x and columns along z, so cell (1, 8) has its centre at x = 70, z = 560.
 * Random results are compared with a copy of the fixture's generator or with a statistical range.
 * Loops that wait for an event carry a limit, so a missing event fails the test instead of hanging
 * it.
 */
#include <gtest/gtest.h>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

// Sixty steps make one second, so the frame limits below read as time: 600 frames are 10 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// An open field: every cell inside the border is floor.
std::vector<std::string> openField() {
  std::string floorRow(kMazeCells, '.');
  floorRow.front() = floorRow.back() = '#';
  std::vector<std::string> rows(kMazeCells, floorRow);
  rows.front() = rows.back() = std::string(kMazeCells, '#');
  return rows;
}

// Writes the rows straight into the wall grid after setMaze({}): '.' becomes open and any other
// character a solid wall. The indexing is unchecked, so rows must hold at least kMazeCells strings
// of at least kMazeCells characters.
void setRows(WorldFixture& w, const std::vector<std::string>& rows) {
  w.setMaze({});
  for (int r = 0; r < kMazeCells; ++r)
    for (int c = 0; c < kMazeCells; ++c)
      w.game.wallGrid[r][c] = rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.' ? kOpen : kSolidWall;
}

// The play frame's steps for one monster.
void step(Monster& m, WorldFixture& w, float seconds = kFrame) {
  m.advanceFrame(seconds);
  m.update(seconds, w.game, w.context);
}

TEST(MonsterStart, ValuesByKindLevelAndDifficulty) {
  struct Case {
    const char* model;
    int level, difficulty;
    float baseSpeed, speedFactor, damageFactor;
    int shotChance;
  };
  // A lower shotChance means more frequent shots: for monster 1 at difficulty 2 it falls from 9 on
  // level 1 to 4 on level 30. Difficulty 3 scales the damage factor by 0.7, so monster 3 goes from
  // 0.5 to 0.35.
  const Case cases[] = {
      {"monster1.mdl", 1, 2, 200, 1.0f, 1.0f, 9},   {"monster1.mdl", 1, 1, 200, 0.9f, 1.0f, 10},
      {"monster1.mdl", 1, 3, 200, 1.1f, 0.7f, 7},   {"monster1.mdl", 30, 2, 200, 1.0f, 1.0f, 4},
      {"monster3.mdl", 30, 1, 220, 0.9f, 0.5f, 4},  {"monster3.mdl", 30, 3, 220, 1.1f, 0.35f, 3},
      {"monster3.mdl", 49, 2, 220, 1.0f, 0.5f, 1},  {"monster3.mdl", 50, 3, 220, 1.1f, 0.35f, 1},
      {"monster2.mdl", 1, 2, 240, 1.0f, 0.5f, 0},   {"monster4.mdl", 1, 3, 210, 1.1f, 0.238f, 0},
      {"pac.mdl", 10, 2, 180, 1.0f, 1.0f, 8}, // any other model: defaults, shoots as monster 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " level " + std::to_string(c.level) + " difficulty " +
                 std::to_string(c.difficulty));
    WorldFixture w;
    w.game.level = c.level;
    w.context.options.difficulty = c.difficulty;
    // The copy must be taken before addMonster, which draws from the same generator. below(10)
    // yields 0 to 9, so the jitter runs from -5 to 4; monster 1 at difficulty 1 therefore gets a
    // speed between 195 * 0.9 = 175.5 and 204 * 0.9 = 183.6.
    platform::Random copy = w.random;
    const float jitter = -5.0f + static_cast<float>(copy.below(10));
    const Monster& m = w.addMonster(c.model, {2, 2});
    EXPECT_FLOAT_EQ(m.speed, (c.baseSpeed + jitter) * c.speedFactor);
    EXPECT_NEAR(m.damageFactor, c.damageFactor, 1e-6);
    EXPECT_EQ(m.shotChance, c.shotChance);
    EXPECT_EQ(m.health, 100);
    EXPECT_EQ(m.biteDamage, 100);
    EXPECT_TRUE(m.run && m.biteReady);
    EXPECT_FALSE(m.attack || m.idle || m.painState || m.dying || m.dead);
    if (m.kind() != 0) {
      EXPECT_EQ(m.sequenceName(), "run2");
    }
  }
}

TEST(MonsterFlank, DistanceBelow260UnitsHeadsForTheHeroCell) {
  struct Case {
    float distance;
    Cell expected;
  };
  // Hero at (10, 10); the monster due "below" it; personality 1 prefers the row below.
  const Case cases[] = {{259.0f, {10, 10}}, {260.0f, {11, 9}}, {519.0f, {11, 9}}, {520.0f, {12, 8}}};
  // The search radius e is the distance divided by 260, rounded down: 259 gives 0, 260 and 519
  // give 1, 520 gives 2. Personality 1 tries row 10 + e and column 10 - e first, so in the open
  // field e = 2 yields (12, 8).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    WorldFixture w;
    setRows(w, openField());
    w.placeHero(Cell{10, 10});
    Monster& m = w.addMonster("monster1.mdl", {10, 10}, 1);
    // The start cell cannot express a distance such as 259, so the exact offset is set on the
    // position afterwards.
    m.frame.position = cellCentre({10, 10}) + glm::vec3(c.distance, 0, 0);
    m.chooseFlankTarget(w.game);
    EXPECT_EQ(m.flankTarget, c.expected);
  }
}

TEST(MonsterFlank, ScanOrderByPersonality) {
  // e = 2 around the hero at (10, 10): walling off each choice in turn
  // reveals the whole scan order, the hero's own cell last.
  struct Case {
    int personality;
    std::vector<Cell> order;
  };
  // The first list is the outer loop, so a whole row is tried before the next one; columnsThenRows
  // does the same with columns outermost.
  const auto rowsThenColumns = [](std::initializer_list<int> rows, std::initializer_list<int> columns) {
    std::vector<Cell> out;
    for (int r : rows)
      for (int c : columns) out.push_back({r, c});
    return out;
  };
  const auto columnsThenRows = [](std::initializer_list<int> columns, std::initializer_list<int> rows) {
    std::vector<Cell> out;
    for (int c : columns)
      for (int r : rows) out.push_back({r, c});
    return out;
  };
  // With e = 2 a list holds 3 * 5 = 15 cells, running from the outer edge on the preferred side in
  // to the hero's own row or column. Personality 1 begins at (12, 8) and finishes at (10, 12),
  // passing the hero's cell (10, 10) within the last row.
  const Case cases[] = {
      {1, rowsThenColumns({12, 11, 10}, {8, 9, 10, 11, 12})},
      {2, rowsThenColumns({8, 9, 10}, {8, 9, 10, 11, 12})},
      {3, columnsThenRows({12, 11, 10}, {8, 9, 10, 11, 12})},
      {4, columnsThenRows({8, 9, 10}, {8, 9, 10, 11, 12})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.personality);
    WorldFixture w;
    setRows(w, openField());
    w.placeHero(Cell{10, 10});
    Monster& m = w.addMonster("monster1.mdl", {20, 10}, c.personality);
    m.frame.position = cellCentre({10, 10}) + glm::vec3(0, 0, 600); // e = 2
    std::vector<Cell> seen;
    for (size_t i = 0; i < c.order.size(); ++i) {
      m.chooseFlankTarget(w.game);
      seen.push_back(m.flankTarget);
      // Nothing else changes between the calls, so walling off the chosen cell is what pushes the
      // next call on to the following candidate.
      w.game.wallGrid[m.flankTarget.row][m.flankTarget.column] = kSolidWall;
    }
    EXPECT_EQ(seen, c.order);
    // Nothing open any more: the previous target stays.
    m.chooseFlankTarget(w.game);
    EXPECT_EQ(m.flankTarget, c.order.back());
  }
}

TEST(MonsterFlank, CandidatesOutsideTheMazeAreSkipped) {
  WorldFixture w;
  setRows(w, openField());
  w.placeHero(Cell{23, 23});
  Monster& m = w.addMonster("monster1.mdl", {5, 5}, 1);
  m.frame.position = cellCentre({23, 23}) + glm::vec3(0, 0, -600); // e = 2: rows 25, 24 lie outside or walled
  m.chooseFlankTarget(w.game);
  // Row 25 is past the last index, 24, and row 24 is border wall, which leaves row 23. Its scan
  // starts at column 23 - 2 = 21, which is floor.
  EXPECT_EQ(m.flankTarget, (Cell{23, 21}));
}

TEST(MonsterWalk, ChasesTheHeroAlongTheCorridorAndBites) {
  WorldFixture w;
  w.setMaze({"##########", "#........#", "##########"});
  // A hero a little off its cell's centre: monsters stop one cell short of
  // their target and bite what comes within 70 units.
  w.placeHero(cellCentre({1, 1}) + glm::vec3(0, 0, 10));
  Monster& m = w.addMonster("monster2.mdl", {1, 8});
  // The walk from z = 560 to z = 150 covers 410 units, about 1.7 seconds at the base speed of 240,
  // so the 5 second limit is reached only if the monster fails to arrive.
  float t = 0;
  while (!m.attack && t < 5.0f) {
    step(m, w);
    t += kFrame;
    ASSERT_NEAR(m.frame.position.x, 70.0f, 1e-3f) << "stays in its lane";
  }
  ASSERT_TRUE(m.attack);
  EXPECT_LT(glm::length(m.frame.position - w.hero().frame.position), 70.0f);
  // From z = 560 to within 70 of z = 80.
  EXPECT_NEAR(t, (560.0f - 150.0f) / m.speed, 0.1f);
  EXPECT_EQ(m.sequenceName(), "hit1");
  // The model's front is the frame's right axis. The hero lies towards negative z, so that axis
  // must point almost straight along -z.
  EXPECT_LT(m.frame.right.z, -0.9f) << "its front faces the hero";
}

TEST(MonsterBite, ArmourUsesUpTheBiteButCostsNoHealth) {
  for (bool armour : {false, true}) {
    SCOPED_TRACE(armour ? "armour" : "no armour");
    WorldFixture w;
    w.setMaze({"#####", "#...#", "#####"});
    // The hero stands at z = 110 and the monster at z = 140, 30 units apart, so the bite range of
    // 70 is met without any walk.
    w.placeHero(cellCentre({1, 1}) + glm::vec3(0, 0, 40));
    if (armour) w.activate(kArmour);
    Monster& m = w.addMonster("monster1.mdl", {1, 2});
    step(m, w);
    ASSERT_TRUE(m.attack);
    EXPECT_TRUE(m.biteReady) << "no bite in the attack's first moment";
    EXPECT_EQ(w.hero().health, 100);
    // This second step delivers the bite. biteReady drops in both cases, but only without armour
    // does the damage of 100 empty the hero's health, cause pain and add a flash.
    step(m, w);
    EXPECT_FALSE(m.biteReady);
    EXPECT_EQ(w.hero().health, armour ? 100 : 0);
    EXPECT_EQ(w.hero().pain, !armour);
    EXPECT_EQ(w.game.flashes.size(), armour ? 0u : 1u);
  }
}

TEST(MonsterBite, ReturnProtectionPreventsTheBite) {
  WorldFixture w;
  w.setMaze({"#####", "#...#", "#####"});
  w.placeHero(Cell{1, 1});
  // The protection of 0.2 seconds is longer than the two frames stepped below, which last about
  // 0.033 seconds together.
  w.hero().countdowns[kReturnProtection].start(0.2f, 0);
  Monster& m = w.addMonster("monster1.mdl", {1, 2});
  step(m, w);
  step(m, w);
  EXPECT_TRUE(m.biteReady);
  EXPECT_EQ(w.hero().health, 100);
}

TEST(MonsterState, IdleWhenTheLevelIsWonOrTheHeroIsDown) {
  struct Case {
    const char* name;
    bool levelWon;
    int heroHealth;
    bool heroDying;
  };
  // Each case sets one condition alone: a won level with a healthy hero, zero health without a
  // death countdown, and a running death countdown with health still at 100.
  const Case cases[] = {{"LevelWon", true, 100, false}, {"HeroDead", false, 0, false}, {"HeroDying", false, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.setMaze({"##########", "#........#", "##########"});
    w.placeHero(Cell{1, 1});
    Monster& m = w.addMonster("monster3.mdl", {1, 8});
    w.game.levelWon = c.levelWon;
    w.hero().health = c.heroHealth;
    if (c.heroDying) w.hero().countdowns[kDeathCountdown].start(3.0f, 0);
    step(m, w);
    // Taken after the first step, so a movement made while the monster is still changing to idle
    // does not count.
    const glm::vec3 before = m.frame.position;
    for (int i = 0; i < 30; ++i) step(m, w);
    EXPECT_TRUE(m.idle);
    EXPECT_EQ(m.sequenceName(), "idle1");
    EXPECT_EQ(m.frame.position, before) << "idle monsters stand";
  }
}

TEST(MonsterState, PainPlaysOnceThenTheMonsterRunsAgain) {
  WorldFixture w;
  w.setMaze({"##########", "#........#", "##########"});
  w.placeHero(Cell{1, 1});
  Monster& m = w.addMonster("monster1.mdl", {1, 8});
  // A new monster starts with run set; clearing the flags first leaves pain as the only active
  // state.
  m.clearState();
  m.painState = true;
  step(m, w);
  EXPECT_EQ(m.sequenceName(), "pain1");
  const glm::vec3 held = m.frame.position;
  int frames = 1;
  // The loop also covers the step that ends the pain, so the position check below proves that this
  // step does not walk either. The run animation is checked one step later.
  while (m.painState && frames < 600) {
    step(m, w);
    ++frames;
  }
  EXPECT_TRUE(m.run);
  EXPECT_LT(frames, 600);
  EXPECT_EQ(m.frame.position, held) << "no walking while in pain";
  step(m, w);
  EXPECT_EQ(m.sequenceName(), "run1");
}

TEST(MonsterShot, OnLevel30AboutOneSecondTickInFourFires) {
  WorldFixture w(11);
  w.game.level = 30;
  w.context.options.difficulty = 2;
  w.setMaze({"#####", "#...#", "#####"});
  w.placeHero(Cell{1, 1});
  w.game.levelWon = true; // keep it standing
  Monster& m = w.addMonster("monster1.mdl", {1, 3});
  ASSERT_EQ(m.shotChance, 4);
  int shots = 0;
  for (int tick = 0; tick < 400; ++tick) {
    w.game.countdown(kSecondTick).start(1.0f, 10000); // a tick frame
    m.update(kFrame, w.game, w.context);
    // The list is emptied after each tick frame, so its size here is the number of balls fired on
    // this tick alone.
    shots += static_cast<int>(w.game.monsterProjectiles.size());
    w.game.monsterProjectiles.clear();
    w.game.countdown(kSecondTick).remaining = 0.5f; // not a tick frame
    m.update(kFrame, w.game, w.context);
    EXPECT_TRUE(w.game.monsterProjectiles.empty());
  }
  // One chance in four over 400 ticks gives 100 shots on average with a standard deviation of
  // about 8.7, so the limits lie roughly 3.5 deviations away on either side.
  EXPECT_GT(shots, 70);
  EXPECT_LT(shots, 130);
}

TEST(MonsterShot, BallStartsAheadAndFliesAlongTheFront) {
  WorldFixture w;
  w.setMaze({"#####", "#...#", "#####"});
  w.placeHero(Cell{1, 1});
  w.game.levelWon = true;
  Monster& m = w.addMonster("monster1.mdl", {1, 3});
  // One chance in one: the next second tick is certain to fire, whatever the generator draws.
  m.shotChance = 1;
  w.game.countdown(kSecondTick).start(1.0f, 10000);
  m.update(kFrame, w.game, w.context);
  ASSERT_EQ(w.game.monsterProjectiles.size(), 1u);
  const Projectile& ball = *w.game.monsterProjectiles.front();
  // Leaves out the vertical part of the front axis, so the 50 units ahead are measured along the
  // floor.
  const glm::vec3 ahead{m.frame.right.x, 0, m.frame.right.z};
  EXPECT_LT(glm::length(ball.sprite.frame.position - (m.frame.position + ahead * 50.0f)), 1.0f);
  EXPECT_LT(glm::length(ball.sprite.frame.forward - m.frame.right), 0.01f);
  EXPECT_EQ(ball.speed, 500.0f);
}

// Runs the play frame's share of a birth: the glow and flares animate,
// finished glows are dropped, then respawn.
void birthFrame(WorldFixture& w) {
  for (auto& glow : w.game.births) glow->update(kFrame);
  for (Birth& b : w.game.birthQueue) b.group->update(kFrame);
  std::erase_if(w.game.births, [](const auto& s) { return !s->alive; });
  respawnMonsters(w.game, w.context);
}

TEST(MonsterRespawn, AKilledMonsterIsReplacedByOneOfItsKindAtTheStart) {
  WorldFixture w;
  w.setMaze({"#######", "#.....#", "#######"});
  // The live counts below run parallel to this list: {0, 1} means that the level began with one
  // monster of the second entry. The newborn must take its model, sight range 40 and height 12
  // from that entry, not from the first.
  w.game.scene.monsters = {{"monster2.mdl", 9999, {}}, {"monster3.mdl", 40, {0, 12, 0}}};
  w.game.liveCountsAtLoad = {0, 1};
  w.game.objectGrid[1][5] = 102;
  w.game.spawnPoints = {{1, 5}};
  w.game.monsterCountAtLoad = 1;
  w.placeHero(Cell{1, 1});
  w.addMonster("monster3.mdl", {1, 5});
  killMonster(w.game, w.context, 0);
  ASSERT_EQ(countLiveMonsters(w.game), 0);

  int frames = 0;
  // A birth has two stages: it first waits in birthQueue, already counted as live, and later
  // becomes a monster. The frame counter runs on through both loops, so the second limit of 1200
  // includes the frames spent here.
  while (w.game.birthQueue.empty() && frames < 600) {
    birthFrame(w);
    ++frames;
  }
  ASSERT_EQ(w.game.birthQueue.size(), 1u);
  EXPECT_EQ(countLiveMonsters(w.game), 1) << "a birth under way counts as live";
  while (w.game.monsters.empty() && frames < 1200) {
    birthFrame(w);
    ++frames;
  }
  ASSERT_EQ(w.game.monsters.size(), 1u);
  const Monster& born = *w.game.monsters.front();
  EXPECT_EQ(born.modelName, "monster3.mdl");
  // Spawn cell (1, 5) gives x = 1 * 70 and z = 5 * 70; the 12 is the offset from the scene entry.
  EXPECT_EQ(born.frame.position, glm::vec3(70, 12, 350));
  EXPECT_EQ(born.sightRange, 40);
  EXPECT_GE(born.personality, 1);
  EXPECT_LE(born.personality, 4);
  EXPECT_TRUE(w.game.birthQueue.empty());
  // Ten more seconds give a surplus birth time to show itself.
  for (int i = 0; i < 600; ++i) birthFrame(w);
  EXPECT_EQ(w.game.monsters.size(), 1u) << "no more than the level began with";
}

TEST(MonsterKill, ScoreCountSoundAndExplosion) {
  WorldFixture w;
  w.setMaze({"#######", "#.....#", "#######"});
  w.addMonster("monster4.mdl", {1, 3});
  w.addMonster("pac.mdl", {1, 4});
  killMonster(w.game, w.context, 0);
  // Index 0 again: the first kill removed its monster from the list, so pac.mdl has moved up to
  // the front.
  killMonster(w.game, w.context, 0);
  EXPECT_TRUE(w.game.monsters.empty());
  // Both kills score 50 points, including the model that has no entry in killCounts.
  EXPECT_EQ(w.game.score, 100.0f);
  EXPECT_EQ(w.game.killCounts, (std::array<float, 4>{0, 0, 0, 1})) << "other models count nowhere";
  EXPECT_EQ(w.sound.count("death2.wav"), 2);
  ASSERT_EQ(w.game.flashes.size(), 2u);
  EXPECT_EQ(w.game.flashes[0]->width, 150.0f);
}

} // namespace
} // namespace nibbla
