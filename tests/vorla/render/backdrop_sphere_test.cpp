#include "vorla/render/backdrop_sphere.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/vorla/render/render_fixture.h"

namespace vorla {
namespace {

double MeanBrightness(const platform::Image& image, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2];
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

TEST(SphereMesh, OneStripOf144VerticesOnTheSphere) {
  const auto mesh = BuildSphereMesh();
  ASSERT_EQ(mesh.size(), size_t(kSphereVertexCount));
  for (const auto& v : mesh) {
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 3.25f, 1e-4f);
    EXPECT_NEAR(v.x, 3.25f * v.nx, 1e-5f);
  }
  // Pairs run band edge i, then i + 1; u falls from 0 to -1 across a band.
  EXPECT_FLOAT_EQ(mesh[0].y, 3.25f); // the pole
  EXPECT_FLOAT_EQ(mesh[1].v, 0.125f);
  EXPECT_FLOAT_EQ(mesh[17].u, -1.0f);
  EXPECT_FLOAT_EQ(mesh[143].v, 1.0f);
}

class BackdropSphere : public RenderFixture {};

TEST_F(BackdropSphere, LitSideIsBrighter) {
  layer.pictures.Backdrop = std::make_shared<Surface>(SolidImage(256, 256, 120, 120, 120), false);
  SetupBackdropScene(layer);
  beginFrame({0, 0, 0});
  DrawBackdrop(layer, 0);
  const platform::Image image = shot("vorla_backdrop_grey");
  const double left = MeanBrightness(image, 0, 0, 200, 600), right = MeanBrightness(image, 600, 0, 800, 600);
  const double top = MeanBrightness(image, 0, 0, 800, 150), bottom = MeanBrightness(image, 0, 450, 800, 600);
  // The lights come from the upper left; the far side stays darker.
  EXPECT_GT(std::abs(left - right) + std::abs(top - bottom), 20.0);
  EXPECT_GT(std::max({left, right, top, bottom}), 60.0);
}

TEST_F(BackdropSphere, TurnsBetweenFrames) {
  platform::Image stripes = SolidImage(256, 256, 0, 0, 0);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) stripes.at(x, y)[0] = stripes.at(x, y)[1] = uint8_t(x % 32 < 16 ? 230 : 40);
  layer.pictures.Backdrop = std::make_shared<Surface>(stripes, false);
  SetupBackdropScene(layer);
  beginFrame({0, 0, 0});
  DrawBackdrop(layer, 0);
  const platform::Image first = shot("vorla_backdrop_t0");
  beginFrame({0, 0, 0});
  DrawBackdrop(layer, 3000);
  const platform::Image later = shot("vorla_backdrop_t3000");
  int changed = 0;
  for (int y = 0; y < 600; y += 10)
    for (int x = 0; x < 800; x += 10) changed += std::abs(first.at(x, y)[0] - later.at(x, y)[0]) > 20;
  EXPECT_GT(changed, 300); // of 4800 samples
}

// Mean colour step across the screen column x (from x - 1 to x + 1).
double ColumnStep(const platform::Image& image, int x) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int c = 0; c < 3; ++c) sum += std::abs(image.at(x - 1, y)[c] - image.at(x + 1, y)[c]);
  return sum / (3.0 * image.height);
}

// At tick 0 the picture's left and right edges meet on the screen's centre
// column: every backdrop must run on across it as it does anywhere else.
TEST_F(BackdropSphere, EveryBackdropWrapsWithoutASeam) {
  SetupBackdropScene(layer);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    std::string error;
    const std::filesystem::path file =
        std::filesystem::path(GAMES_DATA_DIR) / "vorla/images/backdrop" / ("backdrop" + std::to_string(n) + ".bmp");
    const platform::Image picture = platform::loadBmp(file, error);
    ASSERT_FALSE(picture.empty()) << error;
    layer.pictures.Backdrop = std::make_shared<Surface>(picture, false);
    beginFrame({0, 0, 0});
    DrawBackdrop(layer, 0);
    const platform::Image image = shot("vorla_backdrop_seam_" + std::to_string(n));
    double elsewhere = 0;
    for (const int x : {200, 300, 350, 450, 500, 600}) elsewhere += ColumnStep(image, x) / 6;
    EXPECT_LT(ColumnStep(image, 400), 2 * elsewhere + 1);
  }
}

} // namespace
} // namespace vorla
