/*
 * Renders small text mazes into a headless window and checks the pictures read back, the triangle
 * and draw counts, and the frustum's sphere and box tests. Each drawing test makes a Frame, builds
 * a scene on that frame's device and puts its drawing between begin and end, which hands back the
 * finished picture. Where a ViewFrustum is built from the device, it takes the view and projection
 * transforms after begin has been given the camera, so that culling and drawing agree on the view.
 */
#include "nibbla/world/world_draw.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "nibbla/engine/world_frame.h"
#include "nibbla/world/view_frustum.h"
#include "platform/nibbla/math_helpers.h"
#include "tests/nibbla/world/maze_fixture.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

constexpr int kWidth = 320, kHeight = 240;

// Walls of every mesh, one block turned and stretched (its normals must
// light the same either way), and a breakable block.
const std::vector<std::string> kSmallMaze = {
    "#########",
    "#.......#",
    "#.#2#3#.#",
    "#.4...b.#",
    "#.#.H.#.#",
    "#...#...#",
    "#########",
};

// Members are initialised in declaration order, so the window is open before the device is
// constructed, and it is destroyed after the device. Keep the window first.
struct Frame {
  std::unique_ptr<platform::GameWindow> window = test_support::openHeadlessWindow(kWidth, kHeight);
  Device device{true};
  Frame() { device.setBackBufferSize(kWidth, kHeight); }
  void begin(const MovingFrame& camera) {
    window->beginFrame();
    device.setTarget(window->viewport());
    beginWorldFrame(device, camera);
  }
  // The back buffer is read only after the device has presented, so the image holds the whole
  // frame.
  platform::Image end() {
    endWorldFrame(device);
    device.present();
    return window->readBackBuffer();
  }
};

TEST(MazeBatch, DrawsTheSamePictureAsOneMeshPerBlock) {
  Frame frame;
  test::MazeScene scene(frame.device);
  scene.build(kSmallMaze, frame.device);
  // Row 2, column 5 is the '3' in kSmallMaze. The result of find_if is dereferenced unchecked, so
  // the maze must keep a block on that cell.
  Block& turned = **std::find_if(scene.game.blocks.begin(), scene.game.blocks.end(),
                                 [](const auto& block) { return block->row == 2 && block->column == 5; });
  // The three scale factors differ, so normals turned by the plain model matrix would point the
  // wrong way and light the block differently.
  turned.scale = {1.0f, 1.4f, 0.6f};
  turned.frame.rotate({0, 1, 0}, 0.5f);
  // The batch holds vertices already moved into place, so it has to be built again after the
  // block's scale and frame change; otherwise it would still show the old pose.
  scene.maze.build(scene.game, frame.device);
  // Closer than the game's camera so the walls fill the picture.
  MovingFrame& camera = scene.game.camera;
  // Cell (3, 4) is the middle of the 7 by 9 maze. The camera stands to one side and above it, then
  // turns to look at it.
  camera.position = cellCentre({3, 4}) + glm::vec3(330, 420, 0);
  camera.turnToward(glm::vec3(camera.forward), cellCentre({3, 4}));

  // Both passes share the camera, the render states and the mip filter, so a differing pixel can
  // come only from how the blocks are submitted.
  const auto draw = [&](bool batched) {
    frame.begin(scene.game.camera);
    frame.device.setRenderState(RenderState::Lighting, 1);
    frame.device.setRenderState(RenderState::FogEnable, 1);
    if (batched) {
      const ViewFrustum frustum = ViewFrustum::fromViewProjection(frame.device.transform(TransformType::View),
                                                                  frame.device.transform(TransformType::Projection));
      EXPECT_GT(scene.maze.draw(frame.device, frustum), 0u);
      // Blocks the batch does not hold, such as breakable ones, still need their own draw. Without
      // it they would be missing here and count as differences.
      for (const auto& block : scene.game.blocks)
        if (!MazeBatch::holds(scene.game, *block)) block->draw(frame.device, MazeBatch::kMipFilter);
    } else {
      for (const auto& block : scene.game.blocks) block->draw(frame.device, MazeBatch::kMipFilter);
    }
    return frame.end();
  };
  const platform::Image individual = draw(false);
  const platform::Image batched = draw(true);
  test_support::saveScreenshot(individual, "maze_blocks_individual");
  test_support::saveScreenshot(batched, "maze_blocks_batched");
  // The individual pass never calls maze.draw, so this count belongs to the batched pass.
  EXPECT_LE(scene.maze.lastDrawCalls(), 8u);

  int lit = 0, differing = 0, worst = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto* a = individual.at(x, y);
      const auto* b = batched.at(x, y);
      if (a[0] + a[1] + a[2] > 30) ++lit;
      int diff = 0;
      // A pixel is judged by its worst colour channel, so it counts at most once however many
      // channels differ. A difference of up to 3 in 255 is accepted.
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(a[c]) - int(b[c])));
      worst = std::max(worst, diff);
      if (diff > 3) ++differing;
    }
  EXPECT_GT(lit, kWidth * kHeight / 2) << "the walls should fill most of the picture";
  // Float rounding of pre-transformed vertices may flip a few pixels along
  // coplanar edges; anything more is a real difference.
  EXPECT_LT(differing, kWidth * kHeight / 500) << "worst channel difference " << worst;
}

TEST(MazeBatch, SkipsChunksOutsideTheView) {
  Frame frame;
  test::MazeScene scene(frame.device);
  std::vector<std::string> rows(25, std::string(25, ' '));
  rows[2][2] = '#';   // ahead of the camera
  rows[22][22] = '#'; // behind it
  rows[12][12] = 'H';
  scene.build(rows, frame.device);
  // The two '#' blocks are alike and the batch holds nothing else, so half of its triangles make
  // one block.
  const size_t oneBlock = scene.maze.triangleCount() / 2;
  MovingFrame camera;
  // Cells (2, 2) and (22, 22) lie ten cells from (12, 12) in opposite directions, so looking at
  // the first puts the second directly behind the camera.
  camera.position = cellCentre({12, 12}, 200);
  camera.turnToward(glm::vec3(camera.forward), cellCentre({2, 2}));
  frame.begin(camera);
  const ViewFrustum frustum = ViewFrustum::fromViewProjection(frame.device.transform(TransformType::View),
                                                              frame.device.transform(TransformType::Projection));
  // Exact equality catches both errors: zero means the visible block was culled, and twice the
  // number means the hidden one was drawn.
  EXPECT_EQ(scene.maze.draw(frame.device, frustum), oneBlock);
  const platform::Image image = frame.end();
  test_support::saveScreenshot(image, "maze_batch_culled");
  const auto* middle = image.at(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle[0] + middle[1] + middle[2], 30) << "the block ahead is drawn";
}

TEST(ViewFrustum, KeepsWhatTheCameraSees) {
  const glm::mat4 view = matrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  // The angle is 45 degrees from top to bottom. Half the view is therefore about 0.414 of the
  // depth in height and, times 4/3, about 0.552 in width.
  const glm::mat4 projection = matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 10.0f, 8000.0f);
  const ViewFrustum frustum = ViewFrustum::fromViewProjection(view, projection);
  struct Case {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool visible;
  };
  // At depth 1000 the view reaches about 552 to the left, so EdgeOverlapping, centred at -600 with
  // radius 100, still crosses the edge. BehindButReaching extends to z = 50, past the near plane
  // at 10, while BeyondFarPlane starts at 8900, past the far plane at 8000.
  const Case cases[] = {
      {"Ahead", {0, 0, 500}, 1, true},
      {"Behind", {0, 0, -500}, 100, false},
      {"BehindButReaching", {0, 0, -50}, 100, true},
      {"FarLeft", {-2000, 0, 500}, 100, false},
      {"EdgeOverlapping", {-600, 0, 1000}, 100, true},
      {"BeyondFarPlane", {0, 0, 9000}, 100, false},
      {"AboveView", {0, 1000, 500}, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frustum.sphereVisible(c.centre, c.radius), c.visible);
    // The box is the cube around the sphere and reaches further at its corners. The cases keep
    // clear of positions where only a corner would be in view, so one expected value serves both
    // tests.
    EXPECT_EQ(frustum.boxVisible(c.centre - c.radius, c.centre + c.radius), c.visible);
  }
}

TEST(WorldDraw, PlayFrameShowsMazeModelsAndFood) {
  Frame frame;
  test::MazeScene scene(frame.device);
  std::vector<std::string> rows = {
      "#########", "#.......#", "#.##.##.#", "#...H.M.#", "#.##.##.#", "#.M.....#", "#########",
  };
  scene.build(rows, frame.device);
  scene.placeCamera();
  frame.begin(scene.game.camera);
  drawWorld(scene.game, scene.resources, scene.maze, frame.device, scene.textures);
  const platform::Image image = frame.end();
  test_support::saveScreenshot(image, "world_draw_play_frame");
  const auto* centre = image.at(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 60);
  // The sky, drawn after the floor, shows only where the floor does not.
  const auto* sky = image.at(5, 5);
  const auto* floor = image.at(kWidth - 20, kHeight - 10);
  EXPECT_GT(sky[2], sky[0] + 40) << "blue sky beyond the floor";
  EXPECT_GT(floor[0], floor[2] + 20) << "brown floor tiles in front of the sky";

  // Eaten food is no longer drawn.
  for (auto& row : scene.game.foodGrid) row.fill(0);
  // The camera is unchanged, so the food is the only thing that should differ between the two
  // pictures.
  frame.begin(scene.game.camera);
  drawWorld(scene.game, scene.resources, scene.maze, frame.device, scene.textures);
  const platform::Image eaten = frame.end();
  int changed = 0;
  // Every second pixel in both directions is sampled, 19200 in all, and each comparison adds 0 or
  // 1. Only the green channel is compared.
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) changed += std::abs(image.at(x, y)[1] - eaten.at(x, y)[1]) > 40;
  EXPECT_GT(changed, 20);
}

TEST(WorldDraw, ModelsSmallOnScreenDrawTheirFarStandIn) {
  Frame frame;
  test::MazeScene scene(frame.device);
  scene.build({"#####", "#.H.#", "#.M.#", "#####"}, frame.device);
  Monster& monster = *scene.game.monsters.front();
  MovingFrame& camera = scene.game.camera;
  struct Case {
    const char* name;
    float distance;
    bool far;
  };
  // Both cases use the same monster, so the second also shows that its detail level changes from
  // one frame to the next.
  for (const Case& c : {Case{"Close", 150, false}, Case{"GameCamera", 1150, true}}) {
    SCOPED_TRACE(c.name);
    // The reset drops the turn left by the previous case before the camera is placed and aimed
    // again.
    camera.reset();
    // The direction is normalised so that the distance in the table is the true distance from
    // camera to monster.
    camera.position = monster.frame.position + glm::normalize(glm::vec3(1, 1.7f, 0)) * c.distance;
    camera.turnToward(glm::vec3(camera.forward), monster.frame.position);
    frame.begin(camera);
    drawWorld(scene.game, scene.resources, scene.maze, frame.device, scene.textures);
    frame.end();
    // farDetail is read after drawWorld because the level is chosen for the camera of that frame.
    EXPECT_EQ(monster.farDetail(), c.far);
  }
}

} // namespace
} // namespace nibbla
