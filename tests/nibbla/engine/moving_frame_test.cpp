/*
 * Checks the moving frame: a position with right, up and forward axes that can travel, spin, turn
 * toward a target and produce an orientation matrix. Moving and spinning both use the current
 * speed for the whole step and apply friction afterwards, and both stop outright when the speed is
 * too small. A new frame sits at the origin with right, up and forward along x, y and z, and the
 * tests measure from that state.
 */
#include "nibbla/engine/moving_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MovingFrame, MoveAppliesSpeedThenFriction) {
  struct Case {
    const char* name;
    float speed, friction, seconds;
    float advance, speedAfter;
  };
  // The step uses the speed from before friction: 10 for 0.1 seconds advances 1, then loses 10 *
  // 0.5 * 0.1 and leaves 9.5. Speeds under 5, negative ones included, become 0 without moving the
  // frame, while exactly 5 still moves.
  const Case cases[] = {
      {"TenUnitsHalfFriction", 10, 0.5f, 0.1f, 1.0f, 9.5f},
      {"JustBelowFiveStops", 4.9f, 0.5f, 0.1f, 0, 0},
      {"NegativeSpeedStops", -20, 0, 0.1f, 0, 0},
      {"ExactlyFiveMoves", 5, 0, 1, 5, 5},
      {"FrictionOneStopsInASecond", 100, 1, 1, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovingFrame frame;
    frame.position = {1, 2, 3};
    frame.setMotion({0, 0, 2}, c.speed, c.friction); // direction is normalised
    frame.move(c.seconds);
    expectNear(frame.position, {1, 2, 3 + c.advance});
    EXPECT_NEAR(frame.speed, c.speedAfter, 1e-5f);
  }
}

TEST(MovingFrame, SpinTurnsAndSlowsButSmallSpinsStop) {
  MovingFrame frame;
  frame.spinAxis = {0, 1, 0};
  frame.spinSpeed = 0.005f;
  frame.spin(1);
  EXPECT_EQ(frame.spinSpeed, 0);
  // The stop comes before the turn: a turn of 0.005 radians would shift forward by more than the
  // tolerance.
  expectNear(frame.forward, {0, 0, 1});

  frame.spinSpeed = -0.005f;
  frame.spin(1);
  EXPECT_EQ(frame.spinSpeed, 0) << "small negative spins stop as well";

  frame.spinSpeed = 3.14159265f / 2;
  frame.spinFriction = 0.5f;
  frame.spin(1);
  // The frame turns by the full quarter first, and friction then halves the spin.
  EXPECT_NEAR(frame.spinSpeed, 3.14159265f / 4, 1e-5f);
  EXPECT_NEAR(glm::dot(frame.forward, glm::vec3(0, 0, 1)), 0, 1e-5f) << "a quarter turn";
  expectNear(frame.up, {0, 1, 0});
  EXPECT_NEAR(glm::length(frame.right), 1, 1e-5f);
}

TEST(MovingFrame, TurnTowardFacesTheTarget) {
  struct Case {
    const char* name;
    glm::vec3 target;
  };
  const Case cases[] = {
      {"Right", {10, 0, 0}}, {"Above", {0, 5, 0}}, {"DiagonalBehind", {-3, 1, -4}}, {"FarAhead", {1, 0, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovingFrame frame;
    frame.turnToward(frame.forward, c.target);
    expectNear(frame.forward, glm::normalize(c.target));
    // Roll about the new forward is not fixed by the target, so up and right are checked for right
    // angles and not for exact values.
    EXPECT_NEAR(glm::dot(frame.forward, frame.up), 0, 1e-5f) << "axes stay perpendicular";
    EXPECT_NEAR(glm::dot(frame.forward, frame.right), 0, 1e-5f);
  }
}

TEST(MovingFrame, TurnTowardAlongTheReferenceLeavesTheAxes) {
  // Straight ahead, straight behind and zero give no axis to turn about, because their cross
  // product with forward is zero. The axes must then stay as they are, even for a target behind,
  // and must not become NaN.
  const glm::vec3 targets[] = {{0, 0, 50}, {0, 0, -50}, {0, 0, 0}};
  for (const glm::vec3& target : targets) {
    MovingFrame frame;
    frame.turnToward(frame.forward, target);
    expectNear(frame.forward, {0, 0, 1});
    expectNear(frame.up, {0, 1, 0});
    expectNear(frame.right, {1, 0, 0});
  }
}

TEST(MovingFrame, OrientToWorldCarriesTheWorldAxesOntoTheFrame) {
  struct Case {
    const char* name;
    glm::vec3 axis;
    float angle;
  };
  // No turn and a half turn are the edge cases: in both, the old and new forward lie on one line,
  // so their cross product gives no axis.
  const Case cases[] = {{"Unturned", {0, 1, 0}, 0},
                        {"QuarterTurn", {0, 1, 0}, 1.5707963f},
                        {"HalfTurn", {0, 1, 0}, 3.14159265f},
                        {"Tilted", {1, 1, 0}, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovingFrame frame;
    frame.rotate(c.axis, c.angle);
    // Copies taken before the call, so the last check can show that orientToWorld leaves forward
    // unchanged.
    const glm::vec3 forward = frame.forward, up = frame.up;
    frame.orientToWorld();
    expectNear(nibbla_platform::transformNormal({0, 0, 1}, frame.orientation), forward, 2e-3f);
    expectNear(nibbla_platform::transformNormal({0, 1, 0}, frame.orientation), up, 2e-3f);
    expectNear(frame.forward, forward);
  }
}

TEST(MovingFrame, ResetRestoresTheInitialRecord) {
  MovingFrame frame;
  // Turn, motion and position are all moved off their starting values, so a field that reset
  // skipped would show.
  frame.rotate({1, 0, 0}, 1);
  frame.setMotion({1, 0, 0}, 50, 0.1f);
  frame.position = {5, 5, 5};
  frame.reset();
  expectNear(frame.forward, {0, 0, 1});
  expectNear(frame.position, {0, 0, 0});
  EXPECT_EQ(frame.speed, 0);
  expectNear(frame.direction, {0, 0, 0});
}

} // namespace
} // namespace nibbla
