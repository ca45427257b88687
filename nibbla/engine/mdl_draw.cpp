/*
 * Draws posed model instances with one indexed triangle list per skin. MdlGroup::draw poses each
 * visible instance, then copies its batches into the Skin slot that skinFor finds for their
 * texture and cut-out flag. Once all instances are gathered, it sets the shared device states and
 * sends each slot with the states setMeshState picks for it. The slots outlive the call so that
 * their arrays can be refilled, and m_skinsUsed tells which of them belong to the current draw.
 */
#include "nibbla/engine/mdl_draw.h"

#include <algorithm>

namespace nibbla {
namespace {

using nibbla_platform::RenderState;
using nibbla_platform::TextureStageState;
namespace d3d = nibbla_platform;

// Skins of cut-out textures pass where their alpha is at least 31 of 255.
// They are drawn as pure cut-outs: alpha-tested, not blended, so they need
// no sorting and keep writing depth; they take no fog. The others take the
// fog of the caller's state (`fog`), whatever skin was drawn before them.
void setMeshState(d3d::Device& device, bool cutout, bool shaded, uint32_t fog) {
  // Switched off first because a cut-out skin drawn earlier leaves the alpha test on; the cut-out
  // branch below turns it on again.
  device.setRenderState(RenderState::AlphaTestEnable, 0);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setRenderState(RenderState::ShadeMode, d3d::Shade::Gouraud);
  device.setTextureStageState(0, TextureStageState::ColorArg1, d3d::TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::ColorArg2, d3d::TextureArg::Diffuse);
  // The game's vertices are white, so the skin alone gives the colour; a
  // viewer's shaded vertices darken it.
  device.setTextureStageState(0, TextureStageState::ColorOp, shaded ? d3d::TextureOp::Modulate : d3d::TextureOp::SelectArg1);
  device.setRenderState(RenderState::FogEnable, cutout ? 0 : fog);
  if (cutout) {
    device.setRenderState(RenderState::AlphaTestEnable, 1);
    device.setRenderState(RenderState::AlphaRef, 31);
    device.setRenderState(RenderState::AlphaFunc, d3d::Compare::GreaterEqual);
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

// Searches only the first m_skinsUsed slots, since those after them still hold a former draw's
// data. The same texture with another cut-out flag gets its own slot, as the two need different
// states. The reference holds only until the next call, because emplace_back may move the slots.
MdlGroup::Skin& MdlGroup::skinFor(const d3d::Texture* texture, bool cutout) {
  const auto used = m_skins.begin() + std::ptrdiff_t(m_skinsUsed);
  const auto found =
      std::find_if(m_skins.begin(), used, [&](const Skin& s) { return s.texture == texture && s.cutout == cutout; });
  if (found != used) return *found;
  if (m_skinsUsed == m_skins.size()) m_skins.emplace_back();
  Skin& skin = m_skins[m_skinsUsed++];
  skin.texture = texture;
  skin.cutout = cutout;
  // Clearing keeps the capacity, so a reused slot seldom has to allocate.
  skin.vertices.clear();
  skin.indices.clear();
  return skin;
}

int MdlGroup::draw(d3d::Device& device, const TextureCache& modelTextures, const MdlShading* shading) {
  m_skinsUsed = 0;
  int triangles = 0;
  for (MdlModel* model : m_models) {
    // Hidden instances, and those without a file, are skipped before any posing work is spent on
    // them.
    if (!model->visible || !model->file()) continue;
    model->computePose();
    model->buildVertices(shading);
    const auto& vertices = model->vertices();
    const auto& indices = model->indices();
    if (vertices.empty()) continue;
    const auto& skins = model->file()->data.textures;
    for (const MdlBatch& batch : model->batches()) {
      Skin& skin = skinFor(modelTextures.find(skins[batch.texture].name), batch.cutout);
      // Batch indices count from the batch's first vertex, so they shift by what the slot already
      // holds: after 100 vertices, index 5 becomes 105. The base must be taken before the insert
      // below.
      const auto base = uint32_t(skin.vertices.size());
      const auto first = vertices.begin() + batch.firstVertex;
      skin.vertices.insert(skin.vertices.end(), first, first + batch.vertexCount);
      const auto firstIndex = indices.begin() + batch.firstIndex;
      std::transform(firstIndex, firstIndex + batch.indexCount, std::back_inserter(skin.indices),
                     [base](uint32_t index) { return base + index; });
    }
    triangles += model->triangleCount();
  }
  // Cleared ahead of the early return, so a group with nothing to show forgets its instances too.
  // The group doesn't own the models; they must live from add until this draw.
  m_models.clear();
  // With no skin in use the device is left untouched.
  if (m_skinsUsed == 0) return 0;

  // Vertices are already in world space and carry their own colour.
  const uint32_t fog = device.renderState(RenderState::FogEnable);
  device.setTransform(d3d::TransformType::World, glm::mat4(1.0f));
  device.setRenderState(RenderState::Lighting, 0);
  device.setVertexFormat(d3d::Fvf::Xyz | d3d::Fvf::Diffuse | d3d::Fvf::Tex1);
  for (size_t s = 0; s < m_skinsUsed; ++s) {
    const Skin& skin = m_skins[s];
    if (skin.indices.empty()) continue;
    setMeshState(device, skin.cutout, shading != nullptr, fog);
    device.setTexture(0, skin.texture);
    device.drawIndexedPrimitiveUP(d3d::PrimitiveType::TriangleList, 0, uint32_t(skin.vertices.size()),
                                  uint32_t(skin.indices.size() / 3), skin.indices.data(),
                                  d3d::IndexBuffer::Kind::Index32, skin.vertices.data(), sizeof(MdlVertex));
  }
  // The last skin may have been a cut-out, which turns fog off. Fog is the only state put back;
  // the world matrix, lighting and the texture stages stay as set here.
  device.setRenderState(RenderState::FogEnable, fog);
  return triangles;
}

// The group is local, so its arrays are built and freed on each call; a kept MdlGroup avoids that
// when there are many models.
int drawMdl(MdlModel& model, d3d::Device& device, const TextureCache& modelTextures, const MdlShading* shading) {
  MdlGroup group;
  group.add(model);
  return group.draw(device, modelTextures, shading);
}

} // namespace nibbla
