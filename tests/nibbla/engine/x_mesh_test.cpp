/*
 * Checks meshes from the file to the screen: bounds, loading, errors, the shape of the generated
 * models, world matrices and two drawn scenes. An object gets its mesh by binding a file name
 * through a table, which keeps the loaded file and hands the same one to later objects that ask
 * for that name. The tests that read no pixels use a null device, which still loads meshes and
 * their textures. The drawn scenes open a window, set camera, states and light, then bind and
 * draw, and read the picture back after presenting it.
 */
#include "nibbla/engine/x_mesh_object.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "content/common/x_file_writer.h"
#include "nibbla/data_manifest.h"
#include "platform/common/paths.h"
#include "platform/nibbla/math_helpers.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

// The second folder is left empty, so a mesh or texture missing from the generated data has no
// fallback to hide it.
MediaFolders generatedData() { return {std::string(GAMES_DATA_DIR) + "/nibbla", {}}; }

std::string meshName(int i) {
  std::string name = "m";
  name += std::to_string(i);
  name += ".x";
  return name;
}

// A folder of small meshes m0.x ... written for one test.
std::filesystem::path meshFolder(const std::string& test, int count) {
  // Each caller passes its own folder name, which keeps the files of one test apart from those of
  // another.
  const auto root = std::filesystem::path(GAMES_BIN_DIR) / ".." / "test-user" / test;
  std::filesystem::create_directories(root / "xfiles");
  XMesh mesh;
  // One triangle with one material: faceMaterials has an entry per face, and its 0 is an index
  // into materials.
  mesh.vertices = {{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{0, 1, 0}, {}, {}}};
  mesh.indices = {0, 1, 2};
  mesh.faceMaterials = {0};
  mesh.materials.resize(1);
  std::string error;
  // GoogleTest's ASSERT macros work only in functions that return void, so a failed write is
  // recorded here and the function goes on.
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(platform::writeFileAtomic(root / "xfiles" / meshName(i),
                                          writeXFile(mesh, XEncoding::Text), error))
        << error;
  // The mesh announces three vertices and gives one, so the file is found but cannot be parsed.
  EXPECT_TRUE(platform::writeFileAtomic(root / "xfiles" / "broken.x", "xof 0303txt 0032 Mesh { 3; 0;0;0;; }", error));
  return root;
}

TEST(XMesh, HalfExtentIsTheLargerIntegerPartPerAxis) {
  struct Case {
    const char* name;
    float minimum, maximum, halfExtent;
  };
  // Fractions are cut off, not rounded: -3.7 and 2.2 give 3 and 2, and the larger is 3, while 9.9
  // gives 9. A mesh wholly on one side still measures from the origin, so -8.2 to -5 gives 8.
  for (const Case c : {Case{"MoreBelow", -3.7f, 2.2f, 3}, Case{"MoreAbove", -0.5f, 9.9f, 9}, Case{"BelowOne", -0.9f, 0.9f, 0},
                       Case{"AllNegative", -8.2f, -5.0f, 8}}) {
    SCOPED_TRACE(c.name);
    XMeshFile file;
    file.mesh.vertices = {{{c.minimum, 0, 1}, {}, {}}, {{c.maximum, 0, 1}, {}, {}}};
    measureBounds(file);
    EXPECT_EQ(file.halfExtent.x, c.halfExtent);
    EXPECT_EQ(file.minimum.x, c.minimum);
    // Both vertices have z = 1, so an axis without any thickness still gets its distance from the
    // origin.
    EXPECT_EQ(file.halfExtent.z, 1.0f);
  }
}

TEST(XMesh, ObjectsShareFilesAndTheTableStopsAtForty) {
  const Device device(false);
  XMeshTable table({meshFolder("x_mesh_table", 41), {}});
  XMeshObject a, b;
  a.bind("m0.x", table, device);
  b.bind("m0.x", table, device);
  EXPECT_EQ(a.file(), b.file());
  EXPECT_EQ(table.count(), 1u);
  // These objects are destroyed at once, but the table keeps their files: m0.x and then m1.x to
  // m39.x make 40.
  for (int i = 1; i < 40; ++i) XMeshObject().bind(meshName(i), table, device);
  EXPECT_EQ(table.count(), 40u);
  XMeshObject extra;
  // m40.x is on disk, since 41 files were written, so the null file comes from the limit. Binding
  // past the limit does not throw, and drawing the unbound object gives 0 triangles.
  extra.bind("m40.x", table, device);
  EXPECT_EQ(extra.file(), nullptr);
  Device drawing(false);
  EXPECT_EQ(extra.draw(drawing), 0u);
  EXPECT_EQ(table.count(), 40u);
}

TEST(XMesh, UnreadableFilesGiveTheGamesErrorText) {
  const Device device(false);
  XMeshTable table({meshFolder("x_mesh_errors", 0), {}});
  // One file fails in parsing and the other in the search, yet both give the same message. The
  // three spaces before the name are part of that text, and the details are in reason().
  for (const char* name : {"broken.x", "missing.x"}) {
    SCOPED_TRACE(name);
    try {
      XMeshObject().bind(name, table, device);
      ADD_FAILURE() << "no error";
    } catch (const XMeshLoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Error read X file   ") + name);
      EXPECT_NE(e.reason().find(name), std::string::npos) << e.reason();
    }
  }
}

TEST(XMesh, GeneratedMeshesStandUpright) {
  const Device device(false);
  XMeshTable table(generatedData());
  XMeshObject wall;
  wall.bind("wall1.x", table, device);
  ASSERT_NE(wall.file(), nullptr);
  // Modelled from the floor (-30) to 40 above the cell centre, 70 wide.
  EXPECT_NEAR(wall.file()->maximum.y, 40, 0.1);
  EXPECT_NEAR(wall.file()->minimum.y, -30, 0.1);
  // The mesh reaches 40 up and 30 down, and the larger of the two becomes the y extent.
  EXPECT_EQ(wall.file()->halfExtent, glm::vec3(36, 40, 36));
  EXPECT_EQ(wall.file()->mesh.subsets.size(), 2u);
  // Normals were recomputed in world space: the top faces point up.
  int upward = 0;
  // Height alone would also count side faces that reach the top, so the normal has to agree. Each
  // comparison adds 0 or 1.
  for (const XVertex& v : wall.file()->mesh.vertices) upward += v.position.y > 39.9f && v.normal.y > 0.99f;
  EXPECT_GT(upward, 0);
  for (const auto& texture : wall.file()->textures) EXPECT_NE(texture, nullptr);
}

TEST(XMesh, EveryListedMeshLoadsWithAllItsTextures) {
  const Device device(false);
  int meshes = 0;
  for (const std::string& file : dataManifest()) {
    if (!file.starts_with("xfiles/")) continue;
    SCOPED_TRACE(file);
    ++meshes;
    // Takes the seven characters of "xfiles/" off the manifest entry, because the loader expects
    // the name within that folder.
    const auto mesh = loadXMeshFile(file.substr(7), generatedData(), device);
    ASSERT_FALSE(mesh->materials.empty());
    for (size_t i = 0; i < mesh->textures.size(); ++i)
      EXPECT_NE(mesh->textures[i], nullptr) << mesh->textureNames[i];
  }
  // Without this count, a manifest with no matching entries would pass with nothing checked.
  EXPECT_GE(meshes, 16);
}

// Triangles no one can see still cost the rasteriser their setup: every
// generated triangle has an area, and no maze block keeps a face on the
// floor it stands on.
TEST(XMesh, GeneratedMeshesSpendNoTrianglesOnFacesThatNeverShow) {
  const Device device(false);
  for (const std::string& file : dataManifest()) {
    if (!file.starts_with("xfiles/")) continue;
    SCOPED_TRACE(file);
    const auto loaded = loadXMeshFile(file.substr(7), generatedData(), device);
    const XMesh& mesh = loaded->mesh;
    const bool block = file.starts_with("xfiles/wall");
    int flat = 0, onFloor = 0;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a huge number
    // for an empty mesh.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
      // The cross product's length is twice the triangle's area, so nearly 0 means that the
      // corners coincide or lie in a line.
      flat += glm::length(glm::cross(b - a, c - a)) < 1e-4f;
      // If even the highest corner is within 0.01 of the mesh's lowest point, the whole triangle
      // lies on the floor. Only the wall meshes are held to this.
      onFloor += block && std::max({a.y, b.y, c.y}) < loaded->minimum.y + 0.01f;
    }
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(onFloor, 0);
  }
}

TEST(XMesh, ScaleActsAlongTheObjectsOwnAxes) {
  XMeshObject object;
  object.frame.rotate({0, 1, 0}, 1.5707964f);
  object.frame.position = {100, 0, 50};
  // Scaling must come before the turn. The tip (1, 0, 0) then becomes (2, 0, 0) and ends 2 units
  // along the object's right. Scaled after the quarter turn, it would no longer lie on x and would
  // keep length 1.
  object.scale = {2, 1, 1};
  const glm::vec3 tip = transformCoord({1, 0, 0}, object.worldMatrix());
  EXPECT_NEAR(glm::length(tip - object.frame.position), 2.0f, 1e-4);
  const glm::vec3 along = object.frame.position + 2.0f * object.frame.right;
  EXPECT_NEAR(glm::length(tip - along), 0.0f, 1e-4);
}

TEST(XMesh, BonusItemsOnScreen) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  Device device(true);
  device.setBackBufferSize(1024, 768);
  window->beginFrame();
  device.setTarget(window->viewport());
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF203040);
  const glm::mat4 view = matrixLookAtLH({0, 150, -250}, {0, 0, 0}, {0, 1, 0});
  const glm::mat4 projection = matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 1000.0f);
  device.setTransform(TransformType::View, view);
  device.setTransform(TransformType::Projection, projection);
  device.setRenderState(RenderState::ZEnable, 1);
  device.setRenderState(RenderState::Lighting, 1);
  device.setRenderState(RenderState::Ambient, 0xFF909090);
  Light light;
  light.direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
  light.diffuse = {1.4f, 1.4f, 1.3f, 1};
  device.setLight(0, light);
  device.lightEnable(0, true);

  // Each item at the scale the game gives it, turned a little towards the camera.
  const std::pair<const char*, float> items[] = {
      {"fastshot.x", 1.5f}, {"2bullet.x", 1.5f},   {"4sides.x", 1.5f},     {"heart1.x", 1.5f},
      {"health1.x", 1.5f},  {"bugs.x", 0.35f},     {"clock.x", 1.5f},      {"superspeed.x", 1.5f},
      {"armour1.x", 0.2f},  {"glue.x", 1.25f},     {"momentomore.x", 2.0f}, {"electrictrap.x", 1.5f}};
  // Four items to a row, 70 apart, and rows 65 apart. Item 3 is at (105, 0, 60) and item 4 starts
  // the next row at (-105, 0, -5).
  const auto position = [](size_t i) {
    return glm::vec3(-105.0f + 70.0f * static_cast<float>(i % 4), 0, 60.0f - 65.0f * static_cast<float>(i / 4));
  };
  XMeshTable table(generatedData());
  uint64_t triangles = 0;
  for (size_t i = 0; i < std::size(items); ++i) {
    XMeshObject object;
    object.bind(items[i].first, table, device);
    object.scale = glm::vec3(items[i].second);
    object.frame.rotate({0, 1, 0}, 0.5f);
    object.frame.position = position(i);
    triangles += object.draw(device);
  }
  EXPECT_GT(triangles, 1000u);
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "xmesh_bonus_items");
  // The heart is lit red around its centre.
  const glm::vec3 heart = transformCoord(position(3), matrixMultiply(view, projection));
  // Maps -1..1 to the 1024 x 768 picture, with y flipped because rows count downwards. The heart
  // is found by its index 3 in items, so reordering that list moves the probe.
  const int cx = static_cast<int>((heart.x + 1) * 512), cy = static_cast<int>((1 - heart.y) * 384);
  int red = 0;
  for (int y = cy - 10; y < cy + 10; ++y)
    for (int x = cx - 10; x < cx + 10; ++x) red += image.at(x, y)[0] > 80 && image.at(x, y)[0] > 2 * image.at(x, y)[1];
  // The square has 20 x 20 = 400 pixels, so more than half must be clearly red.
  EXPECT_GT(red, 200) << "heart centre at " << cx << ", " << cy;
}

TEST(XMesh, MazeBlocksOnTheFloor) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  Device device(true);
  device.setBackBufferSize(1024, 768);
  window->beginFrame();
  device.setTarget(window->viewport());
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
  device.setTransform(TransformType::View, matrixLookAtLH({245, 260, -60}, {245, 0, 245}, {0, 1, 0}));
  device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
  device.setRenderState(RenderState::ZEnable, 1);
  device.setRenderState(RenderState::Lighting, 1);
  device.setRenderState(RenderState::Ambient, 0xFF808080);
  Light light;
  light.direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
  light.diffuse = {1.4f, 1.4f, 1.3f, 1};
  device.setLight(0, light);
  device.lightEnable(0, true);

  XMeshTable table(generatedData());
  XMeshObject floor;
  floor.bind("floor1.x", table, device);
  floor.scale = {8.63f, 1.0f, 9.5f};
  // y = -30 is the underside of a wall placed at y = 0, so the blocks below stand on this floor.
  floor.frame.position = {845, -30, 825};
  floor.draw(device);
  // A ring of blocks around a corridor cross, one look per side.
  const char* const looks[] = {"wall1.x", "wall2.x", "wall3.x", "wall4.x"};
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      // Row 3 and column 4 stay open and form the cross. Other cells on the border are filled, and
      // inner ones only where row + column divides by 3: (1, 2) is a block and (1, 1) is open.
      const bool corridor = row == 3 || column == 4 || (row > 0 && row < 7 && column > 0 && column < 7 && (row + column) % 3);
      if (corridor) continue;
      XMeshObject block;
      // Integer division picks the look by quarter: row 5, column 1 gives 1 * 2 + 0 = 2, which is
      // wall3.x.
      block.bind(looks[(row / 4) * 2 + column / 4], table, device);
      block.frame.position = {row * 70.0f, 0, column * 70.0f};
      block.draw(device);
    }
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "xmesh_maze_blocks");
  // The floor fills the lower middle of the picture.
  const uint8_t* middle = image.at(512, 700);
  // The picture was cleared to black, so this brightness must come from something drawn there.
  EXPECT_GT(middle[0] + middle[1] + middle[2], 150);
}

} // namespace
} // namespace nibbla
