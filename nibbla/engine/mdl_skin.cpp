// Skinning: every vertex of the selected body models is carried by its bone
// and the triangle commands are unrolled into one triangle list.
//
// Strips of n vertices c0..c(n-1) become (c2, c1, c0), (c4, c3, c2), ... for
// the first (n - 1) / 2 triangles, then (c3, c1, c2), (c5, c3, c4), ... for
// the remaining (n - 2) / 2; fans become (c2, c1, c0), (c3, c2, c0), ...
// The vertex order within each triangle is kept exactly so.
#include <algorithm>

#include "nibbla/engine/mdl_model.h"

namespace nibbla {
namespace {

bool isCutoutSkin(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string_view ext = std::string_view(name).substr(dot + 1);
  return ext == "TGA" || ext == "tga";
}

} // namespace

void MdlModel::appendMesh(const MdlSubModel& model, const MdlMesh& mesh, const std::vector<int16_t>& skins,
                          const MdlShading* shading) {
  const MdlData& data = m_file->data;
  const MdlTexture& texture = data.textures[skins[mesh.skinRef]];
  if (texture.flags & kMdlTextureChrome) return;
  MdlBatch batch{int(m_vertices.size()), 0, skins[mesh.skinRef], isCutoutSkin(texture.name)};
  const float invWidth = 1.0f / float(texture.width), invHeight = 1.0f / float(texture.height);

  auto emit = [&](const MdlCommandVertex& v) {
    uint32_t shade = 255;
    if (shading && v.normal < model.normals.size()) {
      const float light = shading->ambient +
                          shading->diffuse * std::max(0.0f, glm::dot(m_transformedNormals[v.normal], shading->towardLight));
      shade = uint32_t(std::clamp(light, 0.0f, 1.0f) * 255.0f);
    }
    m_vertices.push_back({m_transformed[v.vertex] + frame.position, 0xFF000000u | shade << 16 | shade << 8 | shade,
                          float(v.s) * invWidth, float(v.t) * invHeight});
  };
  for (const MdlTriangleCommand& cmd : mesh.commands) {
    const auto& c = cmd.vertices;
    const int n = int(c.size());
    if (cmd.fan) {
      for (int i = 0; i + 2 < n; ++i) {
        emit(c[i + 2]);
        emit(c[i + 1]);
        emit(c[0]);
      }
      continue;
    }
    for (int i = 0; i < (n - 1) / 2; ++i) {
      emit(c[2 * i + 2]);
      emit(c[2 * i + 1]);
      emit(c[2 * i]);
    }
    for (int i = 0; i < (n - 2) / 2; ++i) {
      emit(c[2 * i + 3]);
      emit(c[2 * i + 1]);
      emit(c[2 * i + 2]);
    }
  }
  batch.vertexCount = int(m_vertices.size()) - batch.firstVertex;
  if (batch.vertexCount > 0) m_batches.push_back(batch);
}

void MdlModel::buildVertices(const MdlShading* shading) {
  m_vertices.clear();
  m_batches.clear();
  if (!m_file || m_bones.empty()) return;
  const MdlData& data = m_file->data;
  const int families = int(data.skinFamilies.size());
  if (families == 0) return;
  const std::vector<int16_t>& skins = data.skinFamilies[m_skin > 0 && m_skin < families ? m_skin : 0];

  for (const MdlBodyPart& part : data.bodyParts) {
    const int count = int(part.models.size());
    const int index = ((m_body / part.base) % count + count) % count;
    const MdlSubModel& model = part.models[index];
    for (size_t v = 0; v < model.vertices.size(); ++v)
      m_transformed[v] = m_bones[model.vertexBones[v]].apply(model.vertices[v]);
    if (shading)
      for (size_t v = 0; v < model.normals.size(); ++v)
        m_transformedNormals[v] = glm::normalize(m_bones[model.normalBones[v]].rotation * model.normals[v]);
    for (const MdlMesh& mesh : model.meshes) appendMesh(model, mesh, skins, shading);
  }
}

} // namespace nibbla
