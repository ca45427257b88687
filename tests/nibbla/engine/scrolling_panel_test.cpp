/*
 * Checks that a panel's texture offsets move by speed times amount and jump to the other end once
 * they leave the range 0 to 1.
 */
#include "nibbla/engine/scrolling_panel.h"

#include <gtest/gtest.h>

namespace nibbla {
namespace {

TEST(ScrollingPanel, OffsetsAdvanceAndWrap) {
  struct Case {
    const char* name;
    float uSpeed, vSpeed, startU, startV, amount;
    float u, v;
  };
  // The wrap drops the overshoot: 0.95 + 0.1 is past 1 and becomes 0, not 0.05, while 0.05 - 0.1
  // becomes 1.
  const Case cases[] = {
      {"Advances", 0.1f, 0.2f, 0, 0, 1, 0.1f, 0.2f},
      {"PassingOneRestartsAtZero", 0.1f, 0, 0.95f, 0, 1, 0, 0},
      {"ExactlyOneStays", 0.5f, 0, 0.5f, 0, 1, 1, 0},
      {"NegativeSpeedWrapsToOne", -0.1f, -0.1f, 0.05f, 0.5f, 1, 1, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollingPanel panel;
    panel.uSpeed = c.uSpeed;
    panel.vSpeed = c.vSpeed;
    panel.uOffset = c.startU;
    panel.vOffset = c.startV;
    panel.advance(c.amount);
    EXPECT_NEAR(panel.uOffset, c.u, 1e-6f);
    EXPECT_NEAR(panel.vOffset, c.v, 1e-6f);
  }
}

} // namespace
} // namespace nibbla
