#include "nibbla/engine/x_mesh_group.h"

#include <gtest/gtest.h>

#include "platform/nibbla/math_helpers.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

MediaFolders generatedData() { return {std::string(GAMES_DATA_DIR) + "/nibbla", {}}; }

// Traps and crates turned, scaled and lit, drawn one by one and then as a
// group: the group lands on the same pixels in the same colours.
TEST(XMeshGroup, DrawsWhatEachObjectDrawsAlone) {
  auto window = test_support::openHeadlessWindow(320, 240);
  Device device(true);
  device.setBackBufferSize(320, 240);
  XMeshTable table(generatedData());
  std::vector<XMeshObject> objects(6);
  for (size_t i = 0; i < objects.size(); ++i) {
    objects[i].bind(i % 2 ? "crate1.x" : "electrictrap.x", table, device);
    objects[i].scale = i % 2 ? glm::vec3(0.8f) : glm::vec3(1.5f, 2.0f, 1.5f);
    objects[i].frame.rotate({0, 1, 0}, 0.4f * float(i));
    objects[i].frame.position = {70.0f * float(i % 3), 0, 80.0f * float(i / 3)};
  }
  XMeshGroup group;
  const auto drawScene = [&](bool grouped) {
    window->beginFrame();
    device.setTarget(window->viewport());
    device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
    device.setTransform(TransformType::View, matrixLookAtLH({300, 260, 40}, {70, 0, 40}, {0, 1, 0}));
    device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
    device.setRenderState(RenderState::ZEnable, 1);
    device.setRenderState(RenderState::Lighting, 1);
    device.setRenderState(RenderState::Ambient, 0xFF606060);
    Light light;
    light.direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
    device.setLight(0, light);
    device.lightEnable(0, true);
    uint64_t triangles = 0;
    for (const XMeshObject& object : objects) {
      if (grouped) group.add(object);
      else triangles += object.draw(device);
    }
    if (grouped) triangles = group.draw(device);
    device.present();
    return std::make_pair(window->readBackBuffer(), triangles);
  };
  const auto [alone, aloneTriangles] = drawScene(false);
  const auto [together, groupTriangles] = drawScene(true);
  test_support::saveScreenshot(together, "xmesh_group");
  EXPECT_GT(groupTriangles, 0u);
  int lit = 0, different = 0;
  for (int y = 0; y < alone.height; ++y)
    for (int x = 0; x < alone.width; ++x) {
      const uint8_t *a = alone.at(x, y), *b = together.at(x, y);
      lit += a[0] + a[1] + a[2] > 60;
      // Vertices put into world space on the CPU may round a pixel's edge
      // or its colour's last bit the other way.
      different += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
    }
  EXPECT_GT(lit, 3000);
  EXPECT_LT(different, lit / 100);
  // The arrays are kept, and a second draw of nothing draws nothing.
  EXPECT_EQ(group.draw(device), 0u);
}

} // namespace
} // namespace nibbla
