/*
 * Runs scripted commands through FrameTimer on a virtual clock, so times are exact and no test has
 * to wait. Each table case is a list of steps that run() plays on a fresh timer, checking the
 * answer to every command.
 */
#include "nibbla/shell/frame_timer.h"

#include <gtest/gtest.h>

namespace nibbla {
namespace {

// Steps of one scripted run: advance the clock by `ms`, run `command`,
// expect `result`.
struct Step {
  // Milliseconds since the previous step, whereas results are in seconds.
  double ms;
  TimerCommand command;
  float result;
};

void run(const std::vector<Step>& steps) {
  platform::Clock clock(platform::Clock::Mode::Virtual);
  FrameTimer timer(clock);
  double now = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // The clock takes an absolute time, so the steps are summed up.
    now += steps[i].ms;
    clock.setMilliseconds(now);
    EXPECT_NEAR(timer.command(steps[i].command), steps[i].result, 1e-4f);
  }
}

TEST(FrameTimer, CommandsTable) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  using C = TimerCommand;
  // In StartSkipsTheStoppedSpan the clock reads 4500 ms at the end, less the 3000 ms stopped,
  // which leaves 1.5 s. Each Advance adds 0.1 s to the stopped time: 1.0 + 0.2 = 1.2, however long
  // the clock runs on.
  const Case cases[] = {
      {"ElapsedBetweenReads", {{0, C::Reset, 0}, {250, C::ElapsedTime, 0.25f}, {100, C::ElapsedTime, 0.1f}}},
      {"AppTimeFromReset", {{500, C::Reset, 0}, {1500, C::ApplicationTime, 1.5f}, {0, C::AbsoluteTime, 2.0f}}},
      {"StoppedTimeStands",
       {{0, C::Reset, 0}, {1000, C::Stop, 0}, {3000, C::ApplicationTime, 1.0f}, {0, C::ElapsedTime, 0},
        {0, C::AbsoluteTime, 4.0f}}},
      {"StartSkipsTheStoppedSpan",
       {{0, C::Reset, 0}, {1000, C::Stop, 0}, {3000, C::Start, 0}, {500, C::ApplicationTime, 1.5f}}},
      {"AdvanceStepsATenthWhileStopped",
       {{0, C::Reset, 0}, {1000, C::Stop, 0}, {0, C::Advance, 0}, {0, C::Advance, 0}, {5000, C::ApplicationTime, 1.2f},
        {0, C::ElapsedTime, 0.2f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.steps);
  }
}

TEST(FrameTimer, UnknownCommandsYieldMinusOne) {
  platform::Clock clock(platform::Clock::Mode::Virtual);
  FrameTimer timer(clock);
  EXPECT_EQ(timer.command(7), -1);
  EXPECT_EQ(timer.command(-1), -1);
}

} // namespace
} // namespace nibbla
