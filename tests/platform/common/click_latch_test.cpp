/*
 * Checks how the latch puts off a button release whose press arrived in the same frame, so that
 * code polling once per frame still sees the button down. Each case feeds its frames in turn to
 * one latch and compares what apply() returns. Once a release is held, the events behind it wait
 * too, which keeps their order.
 */
#include "platform/common/click_latch.h"

#include <gtest/gtest.h>

#include "tests/support/input_events.h"

namespace platform {
namespace {

constexpr auto Button = test_support::buttonEvent;
constexpr auto Move = test_support::mouseEvent;

TEST(ClickLatch, APressReleasedWithinAFrameIsSeenDownForOneFrame) {
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;   // input arriving per frame
    std::vector<std::vector<InputEvent>> expected; // what each frame sees
  };
  // With two taps in one frame, frame 1 yields the first press and holds up, down, up. Frame 2
  // yields up and down, and the last release waits for frame 3. The empty frames are there to
  // drain the latch.
  const Case cases[] = {
      {"SlowClickPassesUnchanged",
       {{Button(1, true)}, {Button(1, false)}},
       {{Button(1, true)}, {Button(1, false)}}},
      {"TapWithinOneFrame",
       {{Move(5, 6), Button(1, true), Button(1, false)}, {}},
       {{Move(5, 6), Button(1, true)}, {Button(1, false)}}},
      {"LaterEventsKeepTheirOrder",
       {{Button(1, true), Button(1, false), Move(7, 8)}, {Move(9, 9)}},
       {{Button(1, true)}, {Button(1, false), Move(7, 8), Move(9, 9)}}},
      {"TwoTapsInOneFrameTakeTwoFramesEach",
       {{Button(1, true), Button(1, false), Button(1, true), Button(1, false)}, {}, {}},
       {{Button(1, true)}, {Button(1, false), Button(1, true)}, {Button(1, false)}}},
      {"ReleaseOfAPressFromAnEarlierFramePasses",
       {{Button(3, true)}, {Button(3, false), Button(1, true)}},
       {{Button(3, true)}, {Button(3, false), Button(1, true)}}},
      {"OtherButtonsDoNotHoldEachOtherBack",
       {{Button(1, true), Button(3, false)}},
       {{Button(1, true), Button(3, false)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held events carry over between calls, so each case needs its own latch.
    ClickLatch latch;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(latch.apply(c.frames[f]), c.expected[f]);
    }
  }
}

} // namespace
} // namespace platform
