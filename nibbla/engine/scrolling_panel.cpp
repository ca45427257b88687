/*
 * Draws a horizontal textured square whose texture coordinates slide over time while its corners
 * stay put. setup loads the texture and zeroes the offsets, advance moves them, and draw turns
 * them into coordinates for a strip of two triangles. draw restores no device state: depth writes,
 * lighting and fog are off when it returns, so later draws must set what they need.
 */
#include "nibbla/engine/scrolling_panel.h"

namespace nibbla {

using namespace nibbla_platform;

namespace {

struct PanelVertex {
  float x, y, z;
  Color color;
  float u, v;
};
// 12 bytes of position, 4 of colour and 8 of texture coordinates, the layout named by the vertex
// format in draw.
static_assert(sizeof(PanelVertex) == 24);

// Drops the overshoot: 1.02 becomes 0, not 0.02, while exactly 0 or 1 is kept. The jump shifts the
// coordinates by about the tiling factor, which texture wrapping hides when that factor is whole.
float wrapOffset(float offset) {
  if (offset > 1) return 0;
  if (offset < 0) return 1;
  return offset;
}

} // namespace

void ScrollingPanel::setup(const std::string& name, const glm::vec3& panelCentre, float half, float offset,
                           float tilingFactor, float uPerUnit, float vPerUnit, TextureCache& effects,
                           const Device& device) {
  textureName = name;
  centre = panelCentre;
  halfSize = half;
  heightOffset = offset;
  tiling = tilingFactor;
  uSpeed = uPerUnit;
  vSpeed = vPerUnit;
  uOffset = vOffset = 0;
  effects.load(textureName, device);
}

void ScrollingPanel::advance(float amount) {
  uOffset = wrapOffset(uOffset + amount * uSpeed);
  vOffset = wrapOffset(vOffset + amount * vSpeed);
}

void ScrollingPanel::draw(Device& device, const TextureCache& effects, bool behindScene) const {
  const float y = centre.y + heightOffset;
  const float x0 = centre.x - halfSize, x1 = centre.x + halfSize;
  const float z0 = centre.z - halfSize, z1 = centre.z + halfSize;
  // The texture repeats half the tiling factor times along each side.
  const float ua = tiling * uOffset, ub = tiling * (uOffset + 0.5f);
  // v runs against its offset. With tiling 8 and both offsets at 0.25, u goes from 2 to 6 and v
  // from 6 at the z1 edge to 2 at the z0 edge.
  const float va = tiling * (1 - vOffset), vb = tiling * (0.5f - vOffset);
  const PanelVertex quad[4] = {
      {x0, y, z1, 0xFFFFFFFF, ua, va},
      {x1, y, z1, 0xFFFFFFFF, ub, va},
      {x0, y, z0, 0xFFFFFFFF, ua, vb},
      {x1, y, z0, 0xFFFFFFFF, ub, vb},
  };
  // Coordinates go beyond 1 whenever the texture tiles, so both directions must wrap.
  device.setTextureStageState(0, TextureStageState::AddressU, Address::Wrap);
  device.setTextureStageState(0, TextureStageState::AddressV, Address::Wrap);
  device.setTextureStageState(0, TextureStageState::MipFilter, Filter::Point);
  device.setTextureStageState(0, TextureStageState::MinFilter, Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MagFilter, Filter::Linear);
  // Colour and alpha come from the texture alone; the white vertex colour plays no part.
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  device.setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  device.setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  device.setRenderState(RenderState::ZWriteEnable, 0);
  device.setRenderState(RenderState::ZEnable, behindScene ? 1 : 0);
  device.setRenderState(RenderState::Lighting, 0);
  device.setRenderState(RenderState::FogEnable, 0);
  device.setTexture(0, effects.find(textureName));
  device.setVertexFormat(Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1);
  device.drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(PanelVertex));
}

} // namespace nibbla
