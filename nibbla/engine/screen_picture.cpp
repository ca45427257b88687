/*
 * Places a textured rectangle in screen space and draws it as a blended strip of two triangles.
 * setup stores the placement and loads the picture into a cache by name; draw looks that name up
 * on each call, so it must be given the same cache. draw turns depth, lighting and fog off and
 * blending on; afterwards it puts back depth and blending, but not lighting or fog.
 */
#include "nibbla/engine/screen_picture.h"

namespace nibbla {

using namespace nibbla_platform;

namespace {

int channel(float value) { return static_cast<int>(glm::clamp(value, 0.0f, 255.0f)); }

} // namespace

void ScreenPicture::setup(float x, float depth, float y, float halfW, float halfH, const std::string& name,
                          float red, float green, float blue, float alpha, Filters pictureFilters,
                          TextureCache& pictures, const Device& device) {
  position = initialPosition = {x, depth, y};
  halfWidth = halfW;
  halfHeight = halfH;
  upAxis = {0, 1, 0};
  normal = {0, 0, -1};
  rightAxis = {1, 0, 0};
  r = red;
  g = green;
  b = blue;
  a = alpha;
  textureName = name;
  filters = pictureFilters;
  // The inset keeps samples off the picture's border: a picture 100 texels wide is read from texel
  // 1 to texel 99.
  u0 = v0 = 0.01f;
  u1 = v1 = 0.99f;
  pictures.load(textureName, device);
  visible = true;
}

void ScreenPicture::draw(Device& device, const TextureCache& pictures, float screenScale) const {
  if (!visible) return;
  // The depth sits in the middle component, so screen y comes from position.z and vertex depth
  // from position.y.
  const float x = position.x, y = position.z, z = position.y;
  const Color color = packColor(channel(a), channel(r), channel(g), channel(b));
  // Strip order: top left, top right, bottom left, bottom right. With centre x 500, half width 100
  // and scale 1.024, x runs from 409.6 to 614.4. Depth is not scaled.
  const ScreenVertex quad[4] = {
      {(x - halfWidth) * screenScale, (y - halfHeight) * screenScale, z, 1, color, u0, v0},
      {(x + halfWidth) * screenScale, (y - halfHeight) * screenScale, z, 1, color, u1, v0},
      {(x - halfWidth) * screenScale, (y + halfHeight) * screenScale, z, 1, color, u0, v1},
      {(x + halfWidth) * screenScale, (y + halfHeight) * screenScale, z, 1, color, u1, v1},
  };
  device.setRenderState(RenderState::ZEnable, 0);
  device.setRenderState(RenderState::ZWriteEnable, 0);
  device.setRenderState(RenderState::Lighting, 0);
  device.setRenderState(RenderState::AlphaBlendEnable, 1);
  device.setRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  device.setRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
  device.setRenderState(RenderState::FogEnable, 0);
  device.setTextureStageState(0, TextureStageState::MipFilter, filters.mip);
  device.setTextureStageState(0, TextureStageState::MinFilter, filters.min);
  device.setTextureStageState(0, TextureStageState::MagFilter, filters.mag);
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  device.setTexture(0, pictures.find(textureName));
  device.setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1);
  device.drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(ScreenVertex));
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace nibbla
