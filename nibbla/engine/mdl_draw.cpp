#include "nibbla/engine/mdl_draw.h"

namespace nibbla {
namespace {

using nibbla_platform::RenderState;
using nibbla_platform::TextureStageState;
namespace d3d = nibbla_platform;

// Skins of cut-out textures pass where their alpha is at least 31 of 255.
// They are drawn as pure cut-outs: alpha-tested, not blended, so they need
// no sorting and keep writing depth.
void setMeshState(d3d::Device& device, const MdlBatch& batch, bool shaded) {
  device.setRenderState(RenderState::AlphaTestEnable, 0);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ShadeMode, d3d::Shade::Gouraud);
  device.setTextureStageState(0, TextureStageState::ColorArg1, d3d::TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::ColorArg2, d3d::TextureArg::Diffuse);
  // The game's vertices are white, so the skin alone gives the colour; a
  // viewer's shaded vertices darken it.
  device.setTextureStageState(0, TextureStageState::ColorOp, shaded ? d3d::TextureOp::Modulate : d3d::TextureOp::SelectArg1);
  if (batch.cutout) {
    device.setRenderState(RenderState::AlphaTestEnable, 1);
    device.setRenderState(RenderState::AlphaRef, 31);
    device.setRenderState(RenderState::AlphaFunc, d3d::Compare::GreaterEqual);
    device.setRenderState(RenderState::FogEnable, 0);
    device.setTextureStageState(0, TextureStageState::AlphaArg1, d3d::TextureArg::Texture);
    device.setTextureStageState(0, TextureStageState::AlphaArg2, d3d::TextureArg::Diffuse);
    device.setTextureStageState(0, TextureStageState::AlphaOp, d3d::TextureOp::Modulate);
  }
  device.setTextureStageState(0, TextureStageState::MipFilter, d3d::Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MinFilter, d3d::Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MagFilter, d3d::Filter::Linear);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace

int drawMdl(MdlModel& model, d3d::Device& device, const TextureCache& modelTextures, const MdlShading* shading) {
  if (!model.visible || !model.file()) return 0;
  model.computePose();
  model.buildVertices(shading);
  const auto& vertices = model.vertices();
  if (vertices.empty()) return 0;

  // Vertices are already in world space and carry their own colour.
  device.setTransform(d3d::TransformType::World, glm::mat4(1.0f));
  device.setRenderState(RenderState::Lighting, 0);
  device.setVertexFormat(d3d::Fvf::Xyz | d3d::Fvf::Diffuse | d3d::Fvf::Tex1);
  const auto& skins = model.file()->data.textures;
  for (const MdlBatch& batch : model.batches()) {
    setMeshState(device, batch, shading != nullptr);
    device.setTexture(0, modelTextures.find(skins[batch.texture].name));
    device.drawIndexedPrimitiveUP(d3d::PrimitiveType::TriangleList, 0, uint32_t(batch.vertexCount),
                                  uint32_t(batch.indexCount / 3), model.indices().data() + batch.firstIndex,
                                  d3d::IndexBuffer::Kind::Index32, vertices.data() + batch.firstVertex,
                                  sizeof(MdlVertex));
  }
  return model.triangleCount();
}

} // namespace nibbla
