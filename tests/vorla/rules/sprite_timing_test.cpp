/*
 * Checks the timing behind sprites: StepFrameAnim picks animation frames by elapsed ticks,
 * PlanPath computes a sprite's way in advance, and AdvanceMovingSprite moves it along that way
 * until it turns inactive. Time is passed in as plain numbers, so no clock or game state is
 * needed.
 */
#include <gtest/gtest.h>

#include "vorla/rules/sprite_timing.h"

namespace {
using namespace vorla;

TEST(SpriteTiming, OneShotWrapsToTheRestartFrameAndStops) {
  FrameAnimState a{0, 1, 0, true};
  std::vector<int> frames;
  // Ticks 101 apart exceed the delay of 100, so each call moves on by one frame.
  for (uint32_t now = 101; now <= 101 * 5; now += 101) {
    StepFrameAnim(a, now, 100, 3, false, false, 1);
    frames.push_back(a.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2}));
  EXPECT_FALSE(a.Running);
}

TEST(SpriteTiming, PingPongTurnsAtBothEndsAndFrozenHolds) {
  FrameAnimState a{1, 1, 0, true};
  std::vector<int> frames;
  for (uint32_t now = 60; now <= 60 * 6; now += 60) {
    StepFrameAnim(a, now, 50, 3, true, false, 1);
    frames.push_back(a.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 2, 1, 2, 3}));
  // A frozen call must not use up the elapsed time either: the next call at the same tick still
  // steps, down from 3 to 2.
  StepFrameAnim(a, 10000, 50, 3, true, true, 1);
  EXPECT_EQ(a.Frame, 3);
  StepFrameAnim(a, 10000, 50, 3, true, false, 1);
  EXPECT_EQ(a.Frame, 2);
  StepFrameAnim(a, 10000 + 50, 50, 3, true, false, 1);
  EXPECT_EQ(a.Frame, 2) << "exactly the delay is not enough";
}

TEST(SpriteTiming, PathEasesOutAndEndsOnTheTarget) {
  MovingSprite s;
  s.Start = {0, 0, 0};
  s.Target = {0.3f, 0.2f, 0};
  PlanPath(s, 0.05f, true);
  // 0.3 and 0.2 both round to 0, so there is no way to cover.
  EXPECT_EQ(s.Steps, 1) << "start and target equal after rounding";
  s.Start = {-1150, -350, 0};
  s.Target = {272, 268, 0};
  PlanPath(s, 0.05f, true);
  ASSERT_GT(s.Steps, 100);
  EXPECT_EQ(s.Distances[static_cast<size_t>(s.Steps)], 0.0f);
  EXPECT_LT(s.Distances[1], -1000.0f);
  // The first step covers 0.05 of the 1422 between -1150 and 272, about 71, and ends near -1079.
  EXPECT_NEAR(s.Path[1].x, -1150 + 0.05f * 1422, 0.01);
  EXPECT_EQ(s.Start.x, -1150) << "the start is restored";
  s.Target = {1, 1, 0};
  PlanPath(s, 0.0f, false);
  EXPECT_GT(s.Steps, 0) << "a zero fraction ends instead of looping forever";
}

TEST(SpriteTiming, SpriteTurnsInactiveWhenItsRearmostCopyArrives) {
  struct Case {
    int trail, spacing;
  } cases[] = {{8, 2}, {8, 1}, {4, 1}};
  for (const Case& c : cases) {
    MovingSprite s;
    ArmMovingSprite(s, {-300, -300, 0}, {100, 100, 0}, 64, 64, 0.05f, false);
    int frames = 0;
    while (s.Active && frames < 10000) {
      AdvanceMovingSprite(s, c.trail, c.spacing, 1.0f);
      ++frames;
    }
    // The frame count depends on the spacing and not on the trail: with spacing 1, trails of 8 and
    // 4 both take Steps - 1 frames.
    EXPECT_EQ(frames, s.Steps - c.spacing) << c.trail << "/" << c.spacing;
    EXPECT_EQ(s.Start.x, s.Path[static_cast<size_t>(s.Steps)].x) << "the front copy has arrived";
  }
}

} // namespace
