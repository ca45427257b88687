/*
 * Tests a timer that is started with a period and a repeat count, counts down in steps and stops
 * at zero once its restarts are used up.
 */
#include "nibbla/engine/countdown.h"

#include <gtest/gtest.h>

namespace nibbla {
namespace {

TEST(Countdown, RestartsAsOftenAsItsRepeatsSay) {
  struct Case {
    const char* name;
    float repeats;
    int restarts; // restarts seen within 20 periods
  };
  for (const Case c : {Case{"Once", 0, 0}, Case{"Twice", 2, 2}, Case{"TruncatedRepeats", 2.7f, 2},
                       Case{"ForeverAt9999", 9999, 20}, Case{"ForeverAbove", 10000, 20}}) {
    SCOPED_TRACE(c.name);
    Countdown countdown;
    countdown.start(1.0f, c.repeats);
    int restarts = 0;
    // Two steps of 0.5 make one period, and 0.5 is exact in binary, so the comparison with the
    // period below needs no tolerance.
    for (int i = 0; i < 20; ++i) {
      countdown.update(0.5f);
      countdown.update(0.5f);
      // A restart leaves exactly the period: that is how ticks are recognised.
      restarts += countdown.remaining == countdown.period;
    }
    EXPECT_EQ(restarts, c.restarts);
    EXPECT_EQ(countdown.running(), c.restarts == 20);
  }
}

TEST(Countdown, AStepPastZeroStopsAtZero) {
  Countdown countdown;
  countdown.start(0.3f, 0);
  countdown.update(0.2f);
  EXPECT_TRUE(countdown.running());
  // Only about 0.1 s is left here, so the 5 s step would go far below zero without the clamp.
  countdown.update(5.0f);
  EXPECT_EQ(countdown.remaining, 0.0f);
  EXPECT_FALSE(countdown.running());
  countdown.clear();
  EXPECT_EQ(countdown.period, 0.0f);
}

} // namespace
} // namespace nibbla
