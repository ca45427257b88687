// Draws every generated model headless, as the game draws them (white,
// unlit, skins giving the colour), and keeps the pictures for people to
// look at in build/screenshots/.
#include <gtest/gtest.h>

#include <fstream>

#include "nibbla/engine/mdl_draw.h"
#include "nibbla/engine/world_frame.h"
#include "platform/nibbla/math_helpers.h"
#include "tests/nibbla/engine/mdl_test_model.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_folder.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "model";

struct Picture {
  platform::Image image;
  int triangles = 0;      // drawn
  int covered = 0;        // pixels that are not background
  glm::vec3 meanColour{}; // of the covered pixels, 0..255
};

// A device drawing into a headless window, with the model textures of the
// folder the models come from.
struct Scene {
  explicit Scene(const std::filesystem::path& models, int size = 256)
      : window(test_support::openHeadlessWindow(size, size)), files(models), skins(100, models) {
    device.setBackBufferSize(size, size);
    files.setTextureCache(&skins, &device);
  }
  std::unique_ptr<platform::GameWindow> window;
  nibbla_platform::Device device{true};
  nibbla::MdlFileTable files;
  nibbla::TextureCache skins;
};

// Draws `file` playing `sequence` at `frame`, seen from the front left and
// a little above (`away` times further for a far view), on a black
// background; the camera looks at `centre`.
Picture draw(Scene& scene, const std::string& file, const std::string& sequence, float frame,
             glm::vec3 centre = {0, 0, 0}, float away = 1.0f, bool farDetail = false) {
  nibbla::MdlModel model;
  model.create(scene.files, file, {0, 0, 0});
  EXPECT_TRUE(model.setSequence(sequence)) << file << " " << sequence;
  model.setFrame(frame);
  model.setFarDetail(farDetail);

  scene.window->beginFrame();
  scene.device.setTarget(scene.window->viewport());
  nibbla::MovingFrame camera;
  camera.position = centre + away * glm::vec3(110, 45, -80);
  camera.forward = glm::normalize(centre - camera.position);
  camera.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), camera.forward));
  camera.up = glm::cross(camera.forward, camera.right);
  nibbla::beginWorldFrame(scene.device, camera);
  scene.device.setTransform(nibbla_platform::TransformType::Projection,
                            nibbla_platform::matrixPerspectiveFovLH(0.785f, 1.0f, 5.0f, 1000.0f));
  const int triangles = nibbla::drawMdl(model, scene.device, scene.skins);
  EXPECT_GT(triangles, 0);
  nibbla::endWorldFrame(scene.device);
  scene.device.present();

  Picture p{scene.window->readBackBuffer(), triangles};
  glm::dvec3 sum{};
  for (int y = 0; y < p.image.height; ++y)
    for (int x = 0; x < p.image.width; ++x) {
      const uint8_t* px = p.image.at(x, y);
      if (px[0] + px[1] + px[2] == 0) continue;
      ++p.covered;
      sum += glm::dvec3(px[0], px[1], px[2]);
    }
  if (p.covered) p.meanColour = glm::vec3(sum / double(p.covered));
  return p;
}

int differingPixels(const platform::Image& a, const platform::Image& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4)
    n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2];
  return n;
}

enum class Hue { Yellow, Red, Blue, Purple, Green, Grey };

bool looks(glm::vec3 c, Hue hue) {
  switch (hue) {
  case Hue::Yellow: return c.r > 1.3f * c.b && c.g > 1.3f * c.b;
  case Hue::Red: return c.r > 1.8f * c.g && c.r > 1.8f * c.b;
  case Hue::Blue: return c.b > 1.4f * c.r;
  case Hue::Purple: return c.b > 1.2f * c.g && c.b > 1.1f * c.r && c.r > 0.6f * c.b;
  case Hue::Green: return c.g > 1.15f * c.r && c.g > 1.3f * c.b;
  case Hue::Grey: return std::abs(c.r - c.b) < 60;
  }
  return false;
}

struct ModelCase {
  const char* file;
  Hue hue;
  std::vector<std::string> sequences; // drawn mid-animation; each must differ from the first
};

TEST(MdlDraw, GeneratedModelsAreColourfulAndAnimatedPerSequence) {
  Scene scene(kModels);
  const ModelCase cases[] = {
      {"pac.mdl", Hue::Yellow, {"idle", "idle1", "run1", "pain1"}},
      {"monster1.mdl", Hue::Red, {"idle", "idle1", "run1", "run2", "hit1", "pain1"}},
      {"monster2.mdl", Hue::Blue, {"idle", "idle1", "run1", "run2", "hit1", "pain1"}},
      {"monster3.mdl", Hue::Purple, {"idle", "idle1", "run1", "run2", "hit1", "pain1"}},
      {"monster4.mdl", Hue::Green, {"idle", "idle1", "run1", "run2", "hit1", "pain1"}},
      {"gun1.mdl", Hue::Red, {"idle", "idle1", "shoot1"}},
      {"gun_post1.mdl", Hue::Grey, {"idle", "idle1"}},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.file);
    platform::Image first;
    for (const std::string& seq : c.sequences) {
      SCOPED_TRACE(seq);
      const bool gun = std::string(c.file).rfind("gun", 0) == 0;
      const Picture p = draw(scene, c.file, seq, 3.5f, {0, gun ? 30.0f : 0.0f, 0});
      const std::string stem = std::string(c.file).substr(0, std::string(c.file).size() - 4);
      test_support::saveScreenshot(p.image, "mdl_" + stem + "_" + seq);
      EXPECT_GT(p.covered, 256 * 256 / 25) << "the model fills a fair part of the picture";
      EXPECT_TRUE(looks(p.meanColour, c.hue)) << p.meanColour.r << " " << p.meanColour.g << " " << p.meanColour.b;
      if (first.empty()) first = p.image;
      else EXPECT_GT(differingPixels(first, p.image), 200) << "looks the same as " << c.sequences[0];
    }
  }
}

// From afar (the model some 30 pixels across) each model's far stand-in
// covers nearly the same pixels (its facets lie inside the full surface, so
// a little fewer) in the same colours, with at most half the triangles.
TEST(MdlDraw, GeneratedFarStandInsLookAlikeFromAfar) {
  Scene scene(kModels);
  for (const char* file : {"pac.mdl", "monster1.mdl", "monster2.mdl", "monster3.mdl", "monster4.mdl", "gun1.mdl",
                           "gun_post1.mdl"}) {
    SCOPED_TRACE(file);
    const glm::vec3 centre{0, std::string(file).rfind("gun", 0) == 0 ? 30.0f : 0.0f, 0};
    const Picture full = draw(scene, file, "idle", 3.5f, centre, 4.0f);
    const Picture far = draw(scene, file, "idle", 3.5f, centre, 4.0f, true);
    test_support::saveScreenshot(far.image, "mdl_far_" + std::string(file).substr(0, std::string(file).size() - 4));
    EXPECT_LE(2 * far.triangles, full.triangles);
    EXPECT_GT(full.covered, 250);
    EXPECT_LE(far.covered, full.covered);
    EXPECT_GT(far.covered, full.covered * 0.88);
    EXPECT_LT(glm::distance(far.meanColour, full.meanColour), 8.0f)
        << far.meanColour.r << " " << far.meanColour.g << " " << far.meanColour.b;
  }
}

// Several instances, two of one model and one with a cut-out skin, drawn
// one by one and then as a group: the same pixels, with the triangles of
// each skin in one draw.
TEST(MdlDraw, GroupDrawsWhatEachInstanceDrawsAlone) {
  Scene scene(kModels, 320);
  const char* files[] = {"pac.mdl", "monster1.mdl", "gun_post1.mdl", "monster1.mdl", "monster2.mdl", "gun1.mdl"};
  std::vector<std::unique_ptr<nibbla::MdlModel>> models;
  for (const char* file : files) {
    models.push_back(std::make_unique<nibbla::MdlModel>());
    const float x = 70.0f * float(models.size() % 3), z = 90.0f * float(models.size() / 3);
    models.back()->create(scene.files, file, {x, 0, z});
    models.back()->setSequence("idle");
    models.back()->setFrame(1.5f + float(models.size()));
  }
  nibbla::MdlGroup group;
  const auto drawScene = [&](bool grouped) {
    scene.window->beginFrame();
    scene.device.setTarget(scene.window->viewport());
    nibbla::MovingFrame camera;
    camera.position = {380, 260, -220};
    camera.forward = glm::normalize(glm::vec3(70, 0, 60) - camera.position);
    camera.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), camera.forward));
    camera.up = glm::cross(camera.forward, camera.right);
    nibbla::beginWorldFrame(scene.device, camera);
    scene.device.setTransform(nibbla_platform::TransformType::Projection,
                              nibbla_platform::matrixPerspectiveFovLH(0.785f, 1.0f, 5.0f, 2000.0f));
    int triangles = 0;
    for (auto& model : models) {
      if (grouped) group.add(*model);
      else triangles += nibbla::drawMdl(*model, scene.device, scene.skins);
    }
    if (grouped) triangles = group.draw(scene.device, scene.skins);
    nibbla::endWorldFrame(scene.device);
    scene.device.present();
    return std::make_pair(scene.window->readBackBuffer(), triangles);
  };
  const auto [alone, aloneTriangles] = drawScene(false);
  const auto [together, groupTriangles] = drawScene(true);
  test_support::saveScreenshot(together, "mdl_group");
  EXPECT_GT(groupTriangles, 0);
  EXPECT_EQ(groupTriangles, aloneTriangles);
  int covered = 0;
  for (int y = 0; y < alone.height; ++y)
    for (int x = 0; x < alone.width; ++x) covered += alone.at(x, y)[0] + alone.at(x, y)[1] + alone.at(x, y)[2] > 0;
  EXPECT_GT(covered, 4000);
  EXPECT_LT(differingPixels(alone, together), covered / 200);
  EXPECT_EQ(group.draw(scene.device, scene.skins), 0) << "the group forgets what it drew";
}

// The tiny model's skins have no image files: its meshes draw untextured,
// white, and the chrome mesh not at all.
TEST(MdlDraw, SkinWithoutImageFileDrawsUntextured) {
  const auto folder = test_support::makeTempFolder("mdl_draw");
  nibbla::MdlData data = mdl_test::tinyModel();
  // Widen the strip into a quad facing the camera: vertices 0..3 on the root.
  auto& vertices = data.bodyParts[0].models[0].vertices;
  vertices[0] = {-30, 0, -30};
  vertices[1] = {-30, 0, 30};
  vertices[2] = {30, 0, -30};
  vertices[3] = {30, 0, 30};
  data.bodyParts[0].models[0].meshes[0].commands[0].vertices.resize(4);
  data.bodyParts[0].models[0].meshes[0].numTriangles = 2;
  const nibbla::MdlWrittenFiles files = nibbla::writeMdl(data, false);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "quad.mdl", std::ios::binary)
      .write(reinterpret_cast<const char*>(files.main.data()), std::streamsize(files.main.size()));
  std::ofstream(folder / "quad01.mdl", std::ios::binary)
      .write(reinterpret_cast<const char*>(files.groups[0].data()), std::streamsize(files.groups[0].size()));

  Scene scene(folder, 64);
  nibbla::MdlModel model;
  model.create(scene.files, "quad.mdl", {0, 0, 0});
  EXPECT_EQ(scene.skins.count(), 3u) << "every skin is listed, none has a texture";
  EXPECT_EQ(scene.skins.find("skin.bmp"), nullptr);
  scene.device.setRenderState(nibbla_platform::RenderState::CullMode, nibbla_platform::Cull::None);
  const Picture p = draw(scene, "quad.mdl", "blend", 0);
  test_support::saveScreenshot(p.image, "mdl_untextured");
  const uint8_t* centre = p.image.at(32, 32);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 255);
  EXPECT_EQ(centre[2], 255);
}

} // namespace
