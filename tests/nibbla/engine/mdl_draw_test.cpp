// Draws every generated model headless, as the game draws them (white,
// unlit, skins giving the colour), and keeps the pictures for people to
// look at in build/screenshots/.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "nibbla/engine/mdl_draw.h"
#include "nibbla/engine/mdl_skin_textures.h"
#include "tests/support/headless_gl.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "model";

struct Picture {
  platform::Image image;
  int covered = 0;        // pixels that are not background
  glm::vec3 meanColour{}; // of the covered pixels, 0..255
};

// Draws `file` playing `sequence` at `frame`, seen from the front left and
// a little above, into a 256 x 256 picture on a black background.
Picture draw(platform::GameWindow& window, nibbla::MdlFileTable& files, const std::string& file,
             const std::string& sequence, float frame) {
  nibbla::MdlModel model;
  model.create(files, file, {0, 0, 0});
  EXPECT_TRUE(model.setSequence(sequence)) << file << " " << sequence;
  model.setFrame(frame);
  nibbla::MdlSkinTextures skins(files.folder());
  for (const nibbla::MdlTexture& t : model.file()->data.textures) skins.load(t.name);

  window.beginFrame();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::vec3 centre{0, file.rfind("gun", 0) == 0 ? 30.0f : 0.0f, 0};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(glm::value_ptr(glm::perspectiveLH_NO(glm::radians(45.0f), 1.0f, 5.0f, 1000.0f)));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(glm::lookAtLH(centre + glm::vec3(110, 45, -80), centre, glm::vec3(0, 1, 0))));
  EXPECT_GT(nibbla::drawMdl(model, skins), 100);

  Picture p{window.readBackBuffer()};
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
  case Hue::Purple: return c.b > c.r && c.r > c.g && c.b > 1.3f * c.g;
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
  auto window = test_support::openHeadlessWindow(256, 256);
  nibbla::MdlFileTable files(kModels);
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
      const Picture p = draw(*window, files, c.file, seq, 3.5f);
      const std::string stem = std::string(c.file).substr(0, std::string(c.file).size() - 4);
      test_support::saveScreenshot(p.image, "mdl_" + stem + "_" + seq);
      EXPECT_GT(p.covered, 256 * 256 / 25) << "the model fills a fair part of the picture";
      EXPECT_TRUE(looks(p.meanColour, c.hue)) << p.meanColour.r << " " << p.meanColour.g << " " << p.meanColour.b;
      if (first.empty()) first = p.image;
      else EXPECT_GT(differingPixels(first, p.image), 200) << "looks the same as " << c.sequences[0];
    }
  }
}

TEST(MdlDraw, AbsentSkinFileDrawsUntextured) {
  auto window = test_support::openHeadlessWindow(64, 64);
  nibbla::MdlSkinTextures skins(kModels);
  skins.load("no_such_skin.bmp");
  skins.load("pac.bmp");
  EXPECT_EQ(skins.glTextureFor("no_such_skin.bmp"), 0u);
  EXPECT_NE(skins.glTextureFor("pac.bmp"), 0u);
  EXPECT_EQ(skins.glTextureFor("never_loaded.bmp"), 0u);
}

} // namespace
