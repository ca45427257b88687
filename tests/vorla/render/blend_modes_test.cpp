#include "vorla/render/render_layer.h"

#include "tests/vorla/render/render_fixture.h"
#include "vorla/render/blend_modes.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

class BlendModes : public RenderFixture {};

// A 64 x 32 quad whose left half is keyed black and right half grey 100,
// over a background of 200, 100, 50, vertex alpha 0.5 (byte 127).
TEST_F(BlendModes, KeyedTexelShowsUnderneathAndEachModeBlends) {
  struct Case {
    int mode;
    int r, g, b; // the opaque half
  };
  const Case cases[] = {
      {1, 255, 200, 150}, // one, one: adds
      {2, 100, 50, 25},   // zero, source alpha: darkens by the vertex alpha
      {3, 250, 150, 100}, // source alpha, one
      {4, 222, 161, 130}, // inverse destination colour, one
      {5, 150, 100, 75},  // source alpha, inverse source alpha
      {6, 161, 100, 70},  // source colour, inverse source colour
  };
  platform::Image texels = SolidImage(2, 1, 100, 100, 100);
  texels.at(0, 0)[0] = texels.at(0, 0)[1] = texels.at(0, 0)[2] = 0;
  Surface picture(texels, true);

  beginFrame({200, 100, 50});
  layer.device.setTexture(&picture);
  for (const Case& c : cases) {
    Quad quad{};
    BuildQuad(float(c.mode * 100), 100, 64, 32, 0.5f, quad);
    SetBlend(layer, false, 0);
    SetBlend(layer, true, c.mode);
    DrawQuad(layer, quad);
    SetBlend(layer, false, 0);
  }
  const platform::Image image = shot("vorla_blend_modes");
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const int x = c.mode * 100;
    ExpectPixel(image, x + 16, 116, 200, 100, 50, 0); // keyed: untouched
    ExpectPixel(image, x + 48, 116, c.r, c.g, c.b);
  }
}

TEST_F(BlendModes, ModeTwoDarkensUntexturedByVertexAlpha) {
  beginFrame({200, 200, 200});
  for (const float alpha : {0.25f, 0.75f}) {
    Quad quad{};
    BuildQuad(alpha * 400, 300, 50, 50, alpha, quad);
    SetBlend(layer, true, 2);
    DrawQuad(layer, quad);
    SetBlend(layer, false, 0);
  }
  const platform::Image image = shot("vorla_blend_mode2");
  ExpectPixel(image, 125, 325, 50, 50, 50);
  ExpectPixel(image, 325, 325, 149, 149, 149);
}

// Modes 1, 3, 4 and 6 keep the alpha operation the last call left; turning
// blending off puts the default back.
TEST_F(BlendModes, AlphaOperationIsInheritedUntilBlendingGoesOff) {
  using vorla_platform::AlphaOp;
  SetBlend(layer, true, 5);
  SetBlend(layer, true, 3);
  EXPECT_EQ(layer.device.alphaOp(), AlphaOp::SelectVertexAlpha);
  SetBlend(layer, true, 7); // unknown: factors stay
  EXPECT_EQ(layer.device.sourceFactor(), vorla_platform::BlendFactor::SourceAlpha);
  EXPECT_EQ(layer.device.destinationFactor(), vorla_platform::BlendFactor::One);
  SetBlend(layer, false, 0);
  EXPECT_FALSE(layer.device.blending());
  EXPECT_EQ(layer.device.alphaOp(), AlphaOp::Default);
}

} // namespace
} // namespace vorla
