/*
 * Starts a world frame on a null device and checks the view matrix by carrying points at known
 * places around the camera through it.
 */
#include "nibbla/engine/world_frame.h"

#include <gtest/gtest.h>

#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

TEST(WorldFrame, ViewLooksAlongTheCameraAndDepthTestIsOn) {
  nibbla_platform::Device device(false);
  // Switched off first, so that the 1 read below must come from beginWorldFrame.
  device.setRenderState(nibbla_platform::RenderState::ZEnable, 0);
  MovingFrame camera;
  camera.position = {580, 990, 0};
  camera.turnToward(camera.forward, {0, 0, 0});
  beginWorldFrame(device, camera);
  EXPECT_EQ(device.renderState(nibbla_platform::RenderState::ZEnable), 1u);
  const glm::mat4& view = device.transform(nibbla_platform::TransformType::View);
  // The point ahead of the camera sits on the view axis, in front (+z).
  const glm::vec3 ahead = nibbla_platform::transformCoord(camera.position + camera.forward * 100.0f, view);
  EXPECT_NEAR(ahead.x, 0, 1e-2f);
  EXPECT_NEAR(ahead.y, 0, 1e-2f);
  EXPECT_NEAR(ahead.z, 100, 1e-2f);
  // Ten units along the camera's own up must come out as y = 10, which a rolled or scaled view
  // would miss.
  const glm::vec3 above = nibbla_platform::transformCoord(camera.position + camera.up * 10.0f, view);
  EXPECT_NEAR(above.y, 10, 1e-3f);
  endWorldFrame(device);
}

} // namespace
} // namespace nibbla
