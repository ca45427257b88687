/*
 * Runs whole play frames on a small ring-shaped maze and checks the rules that span a frame: the
 * clock, lives, score display, food, the ends of level and game, and block visibility.
 * runPlayFrame returns a FrameRequest, and tests of an ending call it until the request is no
 * longer None, counting frames to measure the delay.
 */
#include "nibbla/world/play_frame.h"

#include <gtest/gtest.h>

#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60;

// Gives the tests a running game with 240 seconds left, the hero at (1, 1) and both periodic ticks
// started. Tests change single values of it before they call frame().
struct PlayWorld : WorldFixture {
  PlayWorld() {
    setMaze({"#######",
             "#.....#",
             "#.###.#",
             "#.....#",
             "#######"});
    placeHero(Cell{1, 1});
    game.timeLeft = 240;
    game.gameRunning = true;
    game.countdown(kSecondTick).start(1.0f, 10000);
    game.countdown(kEffectTick).start(0.075f, 10000);
  }
  FrameRequest frame(float seconds = kFrame) { return runPlayFrame(game, context, seconds); }
};

TEST(PlayFrame, LongFramesCountAsFiftyMilliseconds) {
  PlayWorld w;
  w.frame(0.2f);
  EXPECT_FLOAT_EQ(w.game.timeLeft, 240 - 0.05f);
}

TEST(PlayFrame, ExtraLifeEveryTenThousandPoints) {
  struct Step {
    float score;
    int lives;
  };
  PlayWorld w;
  // The second frame at an unchanged score shows that a life is awarded once per threshold, not
  // once per frame.
  for (const Step s : {Step{9990, 5}, Step{10010, 6}, Step{19999, 6}, Step{20000, 7}}) {
    SCOPED_TRACE(s.score);
    w.game.score = s.score;
    w.frame();
    w.frame();
    EXPECT_EQ(w.game.lives, s.lives);
  }
}

TEST(PlayFrame, ShownScoreCountsUpAtTwoHundredPerSecond) {
  PlayWorld w;
  w.game.score = 500;
  for (int i = 0; i < 60; ++i) w.frame();
  EXPECT_NEAR(w.game.shownScore, 200, 0.5f);
  // Three seconds at 200 per second would reach 600, so this also checks that the count stops at
  // the real score of 500.
  for (int i = 0; i < 120; ++i) w.frame();
  EXPECT_FLOAT_EQ(w.game.shownScore, 500);
}

TEST(PlayFrame, TimeOverRetriesTheLevelOrEndsTheGame) {
  struct Case {
    const char* name;
    int lives;
    FrameRequest expected;
  };
  for (const Case c : {Case{"LivesLeft", 3, FrameRequest::RetryLevel}, Case{"LastLife", 1, FrameRequest::GameOver}}) {
    SCOPED_TRACE(c.name);
    PlayWorld w;
    w.game.lives = c.lives;
    // Less than one frame of 1/60 second, so the next frame runs the clock out.
    w.game.timeLeft = 0.01f;
    w.frame();
    EXPECT_TRUE(w.game.started(kTimeOverCountdown));
    EXPECT_EQ(w.game.gameRunning, c.lives >= 2); // one life left: the game ends at once
    // The request comes only when the five second countdown ends, even in the last-life case,
    // where gameRunning is already false. The limit of 400 frames is about 6.7 seconds.
    FrameRequest request = FrameRequest::None;
    int frames = 0;
    while (request == FrameRequest::None && frames++ < 400) request = w.frame();
    EXPECT_EQ(request, c.expected);
    EXPECT_NEAR(frames * kFrame, 5.0f, 0.1f);
    EXPECT_EQ(w.game.lives, c.lives - 1);
  }
}

TEST(PlayFrame, AllFoodEatenWinsTheLevelAfterItsCountdown) {
  PlayWorld w;
  for (auto& row : w.game.foodGrid) row.fill(0);
  w.frame(); // the food count is read by the next frame
  FrameRequest request = FrameRequest::None;
  int frames = 0;
  while (request == FrameRequest::None && frames++ < 400) request = w.frame();
  EXPECT_EQ(request, FrameRequest::LevelEnd);
  EXPECT_TRUE(w.game.levelWon);
  EXPECT_NEAR(frames * kFrame, 3.75f, 0.05f);
}

TEST(PlayFrame, WinningTheLastLevelEndsTheGame) {
  PlayWorld w;
  w.game.level = w.game.lastLevel;
  for (auto& row : w.game.foodGrid) row.fill(0);
  FrameRequest request = FrameRequest::None;
  int frames = 0;
  while (request == FrameRequest::None && frames++ < 400) request = w.frame();
  EXPECT_EQ(request, FrameRequest::GameOver);
  EXPECT_FALSE(w.game.gameRunning);
}

TEST(PlayFrame, MonstersEatSilentlyAndCanFinishTheLevel) {
  PlayWorld w;
  for (auto& row : w.game.foodGrid) row.fill(0);
  // The last food lies under the monster and away from the hero, so any eating sound or win in
  // this frame must come from the monster.
  w.game.foodGrid[3][5] = 1;
  Monster& monster = w.addMonster("monster2.mdl", {3, 5});
  monster.run = false; // keep it on its cell
  w.frame();
  EXPECT_EQ(w.game.foodGrid[3][5], 0);
  EXPECT_EQ(w.sound.count("eat.wav"), 0);
  EXPECT_TRUE(w.game.allFoodEaten);
}

TEST(PlayFrame, TheHerosCellLosesItsFoodWithASound) {
  PlayWorld w;
  w.frame();
  EXPECT_EQ(w.game.foodGrid[1][1], 0);
  EXPECT_EQ(w.sound.count("eat.wav"), 1);
  w.frame();
  EXPECT_EQ(w.sound.count("eat.wav"), 1);
}

TEST(PlayFrame, HeldEscapeIsGuarded) {
  PlayWorld w;
  w.game.lives = 0;
  // Ten seconds cannot run out within the 36 frames below, so the requests counted there come from
  // the held key. Without a guard there would be one per frame.
  w.game.countdown(kGameOverCountdown).start(10.0f, 0);
  w.context.keys.escape = true;
  int gameOvers = 0;
  for (int i = 0; i < 36; ++i) gameOvers += w.frame() == FrameRequest::GameOver; // 0.6 s
  EXPECT_EQ(gameOvers, 2);
}

TEST(PlayFrame, VisibilityWindowAroundTheHero) {
  PlayWorld w;
  w.placeHero(Cell{12, 12});
  w.hero().updateCell();
  struct Case {
    Cell cell;
    bool visible;
  };
  // Seen from row 12, the window reaches 9 rows up to row 3 but only 8 down to row 20; it reaches
  // 11 columns to either side, 1 to 23.
  for (const Case c : {Case{{3, 12}, true}, Case{{2, 12}, false}, Case{{20, 12}, true}, Case{{21, 12}, false},
                       Case{{12, 1}, true}, Case{{12, 0}, false}, Case{{12, 23}, true}, Case{{12, 24}, false}}) {
    SCOPED_TRACE(testing::Message() << c.cell.row << "," << c.cell.column);
    // Keeps the block under test at index 0.
    w.game.blocks.clear();
    w.addBlock(c.cell);
    applyVisibilityWindow(w.game);
    EXPECT_EQ(w.game.blocks[0]->visible, c.visible);
  }
}

} // namespace
} // namespace nibbla
