// The whole drawing stack starts up on the real data and draws a frame.
#include "tests/vorla/screens/scene_fixture.h"

namespace {

TEST(Scene, SetupScreenFrameDrawsTheBackdrop) {
  vorla_test::SceneFixture scene;
  scene.Pointer(400, 300);
  scene.Frames(2);
  const platform::Image image = scene.Shot("scene_smoke");
  ASSERT_EQ(image.width, 800);
  int lit = 0;
  for (int y = 0; y < image.height; y += 10)
    for (int x = 0; x < image.width; x += 10)
      if (image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2] > 30) ++lit;
  EXPECT_GT(lit, 100);
}

} // namespace
