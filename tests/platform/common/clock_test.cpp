/*
 * Checks the frame clock in its virtual and real modes, and the seeded random generator. The
 * virtual clock is driven by hand through beginFrame(), advance() and setMilliseconds(), so exact
 * times can be expected. The generators are compared by running several side by side with equal
 * and different seeds.
 */
#include "platform/common/clock.h"

#include <gtest/gtest.h>

#include "platform/common/random.h"

namespace platform {
namespace {

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
  Clock clock(Clock::Mode::Virtual);
  clock.beginFrame();
  EXPECT_EQ(clock.milliseconds(), 0.0); // the first frame starts at zero
  EXPECT_EQ(clock.milliseconds(), 0.0); // reading does not move it
  clock.beginFrame();
  EXPECT_DOUBLE_EQ(clock.milliseconds(), Clock::kVirtualFrameMs);
  clock.advance(100);
  EXPECT_DOUBLE_EQ(clock.milliseconds(), Clock::kVirtualFrameMs + 100);
  // The first beginFrame() added no time and the second added one frame, so 59 more make 60: 1000
  // ms, plus 100.
  for (int i = 0; i < 59; ++i) clock.beginFrame();
  EXPECT_EQ(clock.ticks(), 1100u); // 60 frames of 1/60 s plus the 100 ms
  clock.setMilliseconds(5);
  EXPECT_EQ(clock.ticks(), 5u);
}

TEST(Clock, RealClockIgnoresAdvance) {
  Clock clock(Clock::Mode::Real);
  clock.beginFrame();
  const double before = clock.milliseconds();
  clock.advance(1e6);
  EXPECT_EQ(clock.milliseconds(), before);
}

TEST(Random, SameSeedSameSequenceAndRanges) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double u = a.uniform();
    EXPECT_EQ(u, b.uniform());
    differs |= u != c.uniform();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    EXPECT_LT(a.below(6), 6u);
    // The results are dropped; the calls keep b and c in step with a, so the next uniform()
    // compares like with like.
    b.below(6);
    c.below(6);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.below(0), 0u);
}

TEST(Random, ClockReseedKeepsTheProgramSeedInPlay) {
  Random a(1), b(1), c(2);
  a.reseedFromClock(5000);
  b.reseedFromClock(5000);
  c.reseedFromClock(5000);
  const double fromA = a.uniform();
  EXPECT_EQ(fromA, b.uniform());
  EXPECT_NE(fromA, c.uniform());
  // Reseeding changes the sequence, but seed() still reports the constructor's value.
  EXPECT_EQ(a.seed(), 1u);
}

} // namespace
} // namespace platform
