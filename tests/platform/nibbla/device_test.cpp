// Each test draws a small scene offscreen and checks the few pixels that
// prove one behaviour of the device; the pictures land in build/screenshots.
#include "platform/nibbla/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/nibbla/math_helpers.h"
#include "tests/support/headless_gl.h"

namespace nibbla_platform {
namespace {

constexpr int kSize = 64;

// The field order and the lack of padding must match Fvf::Xyz | Fvf::Normal, since the array is
// handed to the device as raw bytes with sizeof as the stride.
struct LitVertex {
  float x, y, z;
  float nx, ny, nz;
};
// Laid out for Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1: position, then packed colour, then one pair of
// texture coordinates.
struct ColorVertex {
  float x, y, z;
  Color color;
  float u, v;
};
class DeviceDrawing : public ::testing::Test {
protected:
  // Gives each test a black frame, a cleared depth buffer and a fixed camera. The window is opened
  // before the device, which then draws into the window's viewport. Lighting is left at its
  // default here, so tests that want plain vertex colours turn it off themselves.
  void SetUp() override {
    window = test_support::openHeadlessWindow(kSize, kSize);
    device = std::make_unique<Device>(true);
    device->setBackBufferSize(kSize, kSize);
    window->beginFrame();
    device->setTarget(window->viewport());
    device->clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
    // Camera at z = -10 looking at the origin, y up, left-handed.
    device->setTransform(TransformType::View, matrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}));
    // The angle is 45 degrees, so at distance 10 the view reaches 10 * tan(22.5°), about 4.14
    // units, above and below the centre. On a 64-pixel picture that makes about 7.7 pixels per
    // unit at z = 0, which is how the sample points in the tests below relate to world positions.
    device->setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 1.0f, 1.0f, 100.0f));
    // The device starts with Cull::Ccw, so without this a quad's winding would decide whether it
    // shows up.
    device->setRenderState(RenderState::CullMode, Cull::None);
  }

  // Presents before reading back, so the picture includes what happens at presentation: the gamma
  // tests set their ramp after drawing and still find it in the result. The picture is also saved
  // under the given name, so names should differ between tests and between cases of a loop.
  platform::Image picture(const std::string& name) {
    device->present();
    platform::Image image = window->readBackBuffer();
    test_support::saveScreenshot(image, "device_" + name);
    return image;
  }

  // A screen-aligned quad at depth z spanning x0..x1, y0..y1 (world units).
  void drawColorQuad(float x0, float x1, float y0, float y1, float z, Color color) {
    // Strip order: top left, top right, bottom left, bottom right. World y points up while v grows
    // downwards, so the y1 corners carry v = 0.
    const ColorVertex quad[4] = {{x0, y1, z, color, 0, 0},
                                 {x1, y1, z, color, 1, 0},
                                 {x0, y0, z, color, 0, 1},
                                 {x1, y0, z, color, 1, 1}};
    device->setVertexFormat(Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1);
    device->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ColorVertex));
  }

  void drawScreenQuad(float x, float y, float w, float h, Color color) {
    // Positions are already in pixels, with y growing downwards, and rhw = 1 means no perspective.
    // The view and projection set in SetUp play no part here.
    const ScreenVertex quad[4] = {{x, y, 0, 1, color, 0, 0},
                                  {x + w, y, 0, 1, color, 1, 0},
                                  {x, y + h, 0, 1, color, 0, 1},
                                  {x + w, y + h, 0, 1, color, 1, 1}};
    device->setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
    device->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
  }

  // Makes a 4 x 4 texture of one colour, so sampling gives that colour wherever and however it is
  // filtered. The caller owns the texture and has to keep it alive while the device draws with it.
  std::unique_ptr<Texture> solidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    platform::Image image;
    image.width = image.height = 4;
    for (int i = 0; i < 16; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return device->createTexture(image);
  }

  // Declared before the device so that it is destroyed after it, members being destroyed in
  // reverse order.
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<Device> device;
};

TEST_F(DeviceDrawing, ScreenQuadLandsOnItsPixels) {
  device->setRenderState(RenderState::Lighting, 0);
  // Colours are packed as alpha, red, green, blue. The quad covers columns 16 to 31 and rows 8 to
  // 31, its right and bottom edges being exclusive; the checks take points just inside and just
  // outside, so a shift of one pixel to the right would show at (31, 31) or (15, 12).
  drawScreenQuad(16, 8, 16, 24, 0xFF00FF00);
  const platform::Image image = picture("screen_quad");
  EXPECT_EQ(image.at(20, 12)[1], 255);
  EXPECT_EQ(image.at(31, 31)[1], 255);
  EXPECT_EQ(image.at(15, 12)[1], 0);
  EXPECT_EQ(image.at(20, 33)[1], 0);
}

TEST_F(DeviceDrawing, LitQuadIsBrighterFacingTheLight) {
  Light light;
  light.type = LightType::Directional;
  light.direction = {0, 0, 1}; // shining away from the camera, onto quads facing it
  device->setLight(0, light);
  device->lightEnable(0, true);
  // Adds 0x20 to each colour channel whatever way a surface faces, which keeps the turned quad
  // from relying on the directional light alone.
  device->setRenderState(RenderState::Ambient, 0xFF202020);
  Material white;
  device->setMaterial(white);
  device->setVertexFormat(Fvf::Xyz | Fvf::Normal);
  // Left quad faces the camera (and the light); right quad is turned 70 degrees away.
  const float c = std::cos(1.22f), s = std::sin(1.22f);
  const LitVertex facing[4] = {{-3, 1, 0, 0, 0, -1}, {-1, 1, 0, 0, 0, -1}, {-3, -1, 0, 0, 0, -1}, {-1, -1, 0, 0, 0, -1}};
  // Only the normals are tilted; both quads lie flat at z = 0, so they are simple to sample. The
  // light reaches a surface in proportion to the cosine between its normal and the direction back
  // to the light: 1 for the facing quad and cos 1.22, about 0.34, for the turned one. That gives
  // roughly 0.34 * 255 + 32 = 120 against a full 255.
  const LitVertex turned[4] = {{1, 1, 0, s, 0, -c}, {3, 1, 0, s, 0, -c}, {1, -1, 0, s, 0, -c}, {3, -1, 0, s, 0, -c}};
  device->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, facing, sizeof(LitVertex));
  device->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, turned, sizeof(LitVertex));
  const platform::Image image = picture("lit_quads");
  // Twelve pixels from the centre is about 1.6 units, inside the quads, which span 1 to 3 units on
  // either side.
  const int facingRed = image.at(kSize / 2 - 12, kSize / 2)[0];
  const int turnedRed = image.at(kSize / 2 + 12, kSize / 2)[0];
  EXPECT_GT(facingRed, 240);
  EXPECT_LT(turnedRed, facingRed - 100);
  EXPECT_GT(turnedRed, 0x20 - 2) << "ambient still lights the turned quad";
}

TEST_F(DeviceDrawing, PointAndSpotLightsFallOnWhatTheyReach) {
  // A wall facing the camera, lit by one light in front of its left half. Its
  // triangles are a unit grid, since lighting is computed per vertex.
  std::vector<LitVertex> wall;
  // Covers x from -4 to 4 and y from -3 to 3: 48 unit squares, 96 triangles. Corners fall on whole
  // coordinates, so one of them, (-3, 0), lies straight in front of both lights. A light whose
  // reach fell between corners would leave the wall dark.
  for (int y = -3; y < 3; ++y)
    for (int x = -4; x < 4; ++x) {
      const float x0 = float(x), x1 = float(x + 1), y0 = float(y), y1 = float(y + 1);
      for (const auto& [vx, vy] : {std::pair{x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}, {x0, y0}})
        wall.push_back({vx, vy, 0, 0, 0, -1});
    }
  struct Case {
    const char* name;
    Light light;
  };
  Light point;
  point.type = LightType::Point;
  point.position = {-3, 0, -1};
  point.attenuation0 = 0;
  // With attenuation0 at 0 the strength is 1 / (0.5 * distance). One unit away it is 2, which
  // saturates; at x = 3, about 6.1 units away, it is 0.33, and the slanting angle cuts it further
  // to about 0.05.
  point.attenuation1 = 0.5f; // strength falls with distance
  Light spot;
  spot.type = LightType::Spot;
  spot.position = {-3, 0, -4};
  spot.direction = {0, 0, 1};
  spot.theta = 0.2f;
  // The light stands 4 units from the wall. Even taken as a half angle, 0.4 radians spreads 4 *
  // tan 0.4, about 1.7 units, so the far side at x = 3, six units along the wall, gets nothing
  // from it.
  spot.phi = 0.4f; // a narrow cone onto the left half only
  spot.falloff = 1;
  for (const Case& c : {Case{"Point", point}, Case{"Spot", spot}}) {
    SCOPED_TRACE(c.name);
    // Starts each case on black, so what is measured comes from this case's light. Slot 0 is
    // reused, which makes the spot light replace the point light rather than add to it.
    device->clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
    device->setLight(0, c.light);
    device->lightEnable(0, true);
    device->setVertexFormat(Fvf::Xyz | Fvf::Normal);
    device->drawPrimitiveUP(PrimitiveType::TriangleList, static_cast<uint32_t>(wall.size() / 3), wall.data(),
                            sizeof(LitVertex));
    const platform::Image image = picture(std::string("light_") + c.name);
    // Column 9 lies near x = -2.9, next to the lit corner, and its mirror column near x = 3.
    const int underLight = image.at(9, kSize / 2)[0];
    const int farSide = image.at(kSize - 9, kSize / 2)[0];
    EXPECT_GT(underLight, 100);
    EXPECT_LT(farSide, underLight / 2);
  }
}

TEST_F(DeviceDrawing, VertexBufferTriangleListsDraw) {
  device->setRenderState(RenderState::Lighting, 0);
  VertexBuffer buffer(6 * sizeof(ScreenVertex), Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  // Two right triangles in pixel coordinates. The first has its right angle at (0, 0) and covers x
  // + y < 32; the second has it at (32, 32) and covers x + y < 96. So (36, 36), with sum 72, is
  // inside the second, and (60, 60), with sum 120, is outside both.
  const ScreenVertex vertices[6] = {{0, 0, 0, 1, 0xFF0000FF, 0, 0},   {32, 0, 0, 1, 0xFF0000FF, 0, 0},
                                    {0, 32, 0, 1, 0xFF0000FF, 0, 0},  {32, 32, 0, 1, 0xFFFFFF00, 0, 0},
                                    {64, 32, 0, 1, 0xFFFFFF00, 0, 0}, {32, 64, 0, 1, 0xFFFFFF00, 0, 0}};
  std::memcpy(buffer.lock().data(), vertices, sizeof vertices);
  buffer.unlock();
  // The buffer's own format is handed on, but the device still has to be told: drawPrimitive goes
  // by the format and stride set on the device.
  device->setVertexFormat(buffer.fvf());
  device->setStreamSource(&buffer, sizeof(ScreenVertex));
  device->drawPrimitive(PrimitiveType::TriangleList, 0, 2);
  const platform::Image image = picture("vertex_buffer");
  EXPECT_EQ(image.at(4, 4)[2], 255) << "first triangle blue";
  EXPECT_EQ(image.at(36, 36)[0], 255) << "second triangle yellow";
  EXPECT_EQ(image.at(36, 36)[2], 0);
  EXPECT_EQ(image.at(60, 60)[0], 0) << "outside both";
}

TEST_F(DeviceDrawing, BlendFactorAlphaMixesTextureAndDiffuse) {
  const auto texture = solidTexture(255, 0, 0, 255);
  device->setRenderState(RenderState::Lighting, 0);
  device->setRenderState(RenderState::TextureFactor, 0x40000000); // alpha 64: a quarter texture
  // Passes a plain pointer, so the local unique_ptr has to stay in scope until the picture has
  // been taken.
  device->setTexture(0, texture.get());
  // The result is arg1 * f + arg2 * (1 - f), with f the alpha of TextureFactor, 64 / 255. The red
  // texture as arg1 gives 64 red and the blue diffuse colour as arg2 gives 255 - 64 = 191 blue;
  // with the arguments swapped the two numbers would trade places.
  device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::BlendFactorAlpha);
  device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device->setTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  drawScreenQuad(0, 0, kSize, kSize, 0xFF0000FF);
  const platform::Image image = picture("blend_factor_alpha");
  EXPECT_NEAR(image.at(32, 32)[0], 64, 2);
  EXPECT_NEAR(image.at(32, 32)[2], 191, 2);
}

TEST_F(DeviceDrawing, FogDarkensWithDistance) {
  device->setRenderState(RenderState::Lighting, 0);
  device->setRenderState(RenderState::FogEnable, 1);
  // Linear fog keeps (end - distance) / (end - start) of the colour. At 6 units that is 24 / 25,
  // about 245 of 255; at 20 units it is 10 / 25, or 102. The fog colour is black, so the remainder
  // adds nothing.
  device->setRenderState(RenderState::FogVertexMode, FogMode::Linear);
  device->setRenderState(RenderState::FogColor, 0xFF000000);
  device->setRenderStateFloat(RenderState::FogStart, 5);
  device->setRenderStateFloat(RenderState::FogEnd, 30);
  drawColorQuad(-4, -0.5f, -1, 1, -4, 0xFFFFFFFF); // 6 units away: almost clear
  drawColorQuad(1, 5, -1.5f, 1.5f, 10, 0xFFFFFFFF); // 20 units away: mostly fogged
  const platform::Image image = picture("fog");
  // Perspective moves the two quads apart: column 14 is about x = -1.4 at distance 6, and column
  // 44 about x = 3.2 at distance 20, each inside its own quad.
  const int nearRed = image.at(14, kSize / 2)[0];
  const int farRed = image.at(44, kSize / 2)[0];
  EXPECT_GT(nearRed, 230);
  EXPECT_NEAR(farRed, 255 * 10 / 25, 12);
}

TEST_F(DeviceDrawing, AlphaTestCutsTexelsBelowTheReference) {
  platform::Image image;
  image.width = 2;
  image.height = 1;
  // Two white texels that differ in alpha alone, 20 and 200, on either side of the reference 31.
  image.pixels = {255, 255, 255, 20, 255, 255, 255, 200};
  const auto texture = device->createTexture(image);
  device->setRenderState(RenderState::Lighting, 0);
  device->setRenderState(RenderState::AlphaTestEnable, 1);
  device->setRenderState(RenderState::AlphaRef, 31);
  device->setRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
  // Keeps the picture's edges free of the opposite texel. Under linear filtering with wrapping,
  // column 8 would mix in almost a quarter of the right texel, raising its alpha from 20 to about
  // 61, and it would pass the test.
  device->setTextureStageState(0, TextureStageState::AddressU, Address::Clamp);
  device->setTexture(0, texture.get());
  drawScreenQuad(0, 0, kSize, kSize, 0xFFFFFFFF);
  const platform::Image shot = picture("alpha_test");
  EXPECT_EQ(shot.at(8, 32)[0], 0) << "alpha 20 is below the reference";
  EXPECT_EQ(shot.at(56, 32)[0], 255);
}

TEST_F(DeviceDrawing, TextureStageOperations) {
  const auto texture = solidTexture(200, 100, 50, 128);
  struct Case {
    const char* name;
    uint32_t colorOp;
    uint32_t arg1, arg2;
    int red, green, blue;
  };
  // The texture is (200, 100, 50) and the diffuse colour (128, 255, 255). Modulate gives 200 * 128
  // / 255 = 100 in red and leaves the others at the texture's values; Add gives 200 + 128 = 328,
  // which stops at 255. Disable lets the diffuse colour through unchanged.
  const Case cases[] = {
      {"ModulateMultiplies", TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse, 100, 100, 50},
      {"SelectTexture", TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse, 200, 100, 50},
      {"SelectDiffuse", TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse, 128, 255, 255},
      {"AddSaturates", TextureOp::Add, TextureArg::Texture, TextureArg::Diffuse, 255, 255, 255},
      {"Disabled", TextureOp::Disable, TextureArg::Texture, TextureArg::Diffuse, 128, 255, 255},
  };
  device->setRenderState(RenderState::Lighting, 0);
  device->setTexture(0, texture.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->setTextureStageState(0, TextureStageState::ColorOp, c.colorOp);
    device->setTextureStageState(0, TextureStageState::ColorArg1, c.arg1);
    device->setTextureStageState(0, TextureStageState::ColorArg2, c.arg2);
    // Fills the picture with an opaque colour, so no clear is needed between cases. The operation
    // and both arguments are set again each time round, so nothing carries over from the previous
    // case.
    drawScreenQuad(0, 0, kSize, kSize, 0xFF80FFFF);
    const platform::Image image = picture(std::string("stage_") + c.name);
    EXPECT_NEAR(image.at(32, 32)[0], c.red, 2);
    EXPECT_NEAR(image.at(32, 32)[1], c.green, 2);
    EXPECT_NEAR(image.at(32, 32)[2], c.blue, 2);
  }
}

TEST_F(DeviceDrawing, BlendingBySourceAlpha) {
  device->setRenderState(RenderState::Lighting, 0);
  drawScreenQuad(0, 0, kSize, kSize, 0xFF0000FF);
  // Turned on after the blue background is drawn, which therefore goes in opaque. The second quad
  // has alpha 0x80, or 128 / 255, and leaves 128 red with 255 - 128 = 127 blue.
  device->setRenderState(RenderState::AlphaBlendEnable, 1);
  device->setRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  device->setRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
  drawScreenQuad(0, 0, kSize, kSize, 0x80FF0000); // half-transparent red over blue
  const platform::Image image = picture("blend");
  EXPECT_NEAR(image.at(32, 32)[0], 128, 2);
  EXPECT_NEAR(image.at(32, 32)[2], 127, 2);
}

TEST_F(DeviceDrawing, DepthTestKeepsTheNearerQuad) {
  device->setRenderState(RenderState::Lighting, 0);
  // The camera sits at z = -10, so z = 0 is nearer than z = 5. The near quad is drawn first on
  // purpose: plain drawing order would leave red at the centre, and only the depth test keeps it
  // green. The test depends on depth testing being on by default.
  drawColorQuad(-2, 2, -2, 2, 0, 0xFF00FF00);
  drawColorQuad(-3, 3, -3, 3, 5, 0xFFFF0000); // farther, drawn later
  const platform::Image image = picture("depth");
  EXPECT_EQ(image.at(32, 32)[1], 255);
  EXPECT_EQ(image.at(32, 32)[0], 0);
}

TEST_F(DeviceDrawing, CullingDropsCounterClockwiseTriangles) {
  device->setRenderState(RenderState::Lighting, 0);
  device->setRenderState(RenderState::CullMode, Cull::Ccw);
  // No Tex1 here, so the local vertex type has no texture coordinates; with the wrong format its
  // stride and fields would not match.
  device->setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse);
  struct V {
    float x, y, z, rhw;
    Color c;
  };
  // Winding is judged as seen on the screen, where y points down: right along the top and then
  // back to the lower left is clockwise. The second triangle has the same shape 32 pixels further
  // right, but goes down first and is counter-clockwise.
  const V clockwise[3] = {{4, 4, 0, 1, 0xFFFF0000}, {28, 4, 0, 1, 0xFFFF0000}, {4, 28, 0, 1, 0xFFFF0000}};
  const V counter[3] = {{36, 4, 0, 1, 0xFFFF0000}, {36, 28, 0, 1, 0xFFFF0000}, {60, 4, 0, 1, 0xFFFF0000}};
  device->drawPrimitiveUP(PrimitiveType::TriangleList, 1, clockwise, sizeof(V));
  device->drawPrimitiveUP(PrimitiveType::TriangleList, 1, counter, sizeof(V));
  const platform::Image image = picture("cull");
  EXPECT_EQ(image.at(8, 8)[0], 255);
  EXPECT_EQ(image.at(40, 8)[0], 0);
}

TEST_F(DeviceDrawing, GammaRampChangesTheOutput) {
  device->setRenderState(RenderState::Lighting, 0);
  drawScreenQuad(0, 0, kSize, kSize, 0xFF404040);
  GammaRamp ramp = GammaRamp::identity();
  // The identity ramp holds i * 257, stretching 0..255 over 0..65535, so this mirrors it. Entry
  // 0x40 becomes 65535 - 16448 = 49087, whose high byte is 191, or 255 - 0x40. Green keeps the
  // identity entry and must come out unchanged.
  for (int i = 0; i < 256; ++i) ramp.red[i] = static_cast<uint16_t>(65535 - i * 257); // invert red
  device->setGammaRamp(ramp);
  const platform::Image image = picture("gamma");
  EXPECT_EQ(image.at(32, 32)[0], 255 - 0x40);
  EXPECT_EQ(image.at(32, 32)[1], 0x40);
}

TEST_F(DeviceDrawing, AScalingRampDimsEveryChannelAlike) {
  device->setRenderState(RenderState::Lighting, 0);
  drawScreenQuad(0, 0, kSize, kSize, 0xFFC08040);
  GammaRamp ramp;
  // The largest entry is 255 * 100 = 25500, which fits in 16 bits. Input 0xC0 gives 19200, whose
  // high byte is 75; 0x80 gives 50 and 0x40 gives 25.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 100);
  // Makes sure the ramp counts as a plain scale shared by the three channels; otherwise the
  // picture would no longer test that case.
  ASSERT_TRUE(ramp.uniformScale());
  device->setGammaRamp(ramp);
  const platform::Image image = picture("gamma_scale");
  // What the ramp gives (entry >> 8), give or take the last bit of rounding.
  EXPECT_NEAR(image.at(32, 32)[0], 0xC0 * 100 >> 8, 1);
  EXPECT_NEAR(image.at(32, 32)[1], 0x80 * 100 >> 8, 1);
  EXPECT_NEAR(image.at(32, 32)[2], 0x40 * 100 >> 8, 1);
}

TEST(DeviceState, NullDeviceKeepsStateAndCountsTriangles) {
  // Needs no window: state is still stored and read back, and draws are checked and counted
  // without reaching a picture.
  Device device(false);
  device.setRenderState(RenderState::FogEnable, 1);
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  device.setTextureStageState(5, TextureStageState::ColorOp, TextureOp::SelectArg1); // ignored, no stage 5
  EXPECT_EQ(device.renderState(RenderState::FogEnable), 1u);
  EXPECT_EQ(device.renderState(RenderState::CullMode), Cull::Ccw) << "default";
  EXPECT_EQ(device.textureStageState(0, TextureStageState::ColorOp), TextureOp::SelectArg1);
  EXPECT_EQ(device.textureStageState(1, TextureStageState::ColorOp), TextureOp::Disable);
  device.setRenderState(static_cast<RenderState>(500), 1); // a number from outside the table is ignored
  EXPECT_EQ(device.renderState(static_cast<RenderState>(500)), 0u);
  const ScreenVertex quad[4]{};
  device.setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  device.drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
  EXPECT_EQ(device.trianglesDrawn(), 2u);
}

TEST(DeviceState, DrawsOutsideTheirBuffersAreRefused) {
  Device device(false);
  VertexBuffer buffer(4 * sizeof(ScreenVertex), Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  IndexBuffer indices(6, IndexBuffer::Kind::Index16);
  // The first triangle, 0 1 2, is valid and the second is not. That lets the same index buffer
  // serve a refused draw of two triangles and an accepted draw of one.
  const uint16_t bad[6] = {0, 1, 2, 2, 1, 7}; // vertex 7 does not exist
  std::memcpy(indices.lock().data(), bad, sizeof bad);
  device.setVertexFormat(buffer.fvf());
  device.setStreamSource(&buffer, sizeof(ScreenVertex));
  device.setIndices(&indices, 0);
  device.drawPrimitive(PrimitiveType::TriangleStrip, 1, 2); // needs vertices 1..4
  device.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2);
  // Starting at index 3, two triangles would read indices 3 to 8, but the buffer holds 0 to 5.
  device.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 3, 2); // past the last index
  device.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 2, 0, 1); // index 2 lies outside the declared 0..1
  EXPECT_EQ(device.trianglesDrawn(), 0u);
  device.drawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
  // Accepted although the buffer also holds the bad index 7: the check covers just the three
  // indices this draw reads. It adds one triangle to the strip's two.
  device.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 1);
  EXPECT_EQ(device.trianglesDrawn(), 3u);
}

} // namespace
} // namespace nibbla_platform
