// Skinning: every vertex of the selected body models is carried by its bone
// and the triangle commands are unrolled into indexed triangles.
//
// Strips of n vertices c0..c(n-1) become (c2, c1, c0), (c4, c3, c2), ... for
// the first (n - 1) / 2 triangles, then (c3, c1, c2), (c5, c3, c4), ... for
// the remaining (n - 2) / 2; fans become (c2, c1, c0), (c3, c2, c0), ...
// The vertex order within each triangle is kept exactly so.
//
// A command vertex shared by neighbouring triangles (same model vertex,
// normal and texture coordinates within a mesh) becomes one vertex of the
// list, in the order first met: the rasteriser transforms each listed vertex
// once instead of once per triangle corner, about a third of the work.
#include <algorithm>
#include <unordered_map>

#include "nibbla/engine/mdl_model.h"

namespace nibbla {
namespace {

bool isCutoutSkin(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string_view ext = std::string_view(name).substr(dot + 1);
  return ext == "TGA" || ext == "tga";
}

uint64_t cornerKey(const MdlCommandVertex& v) {
  return uint64_t(v.vertex) | uint64_t(v.normal) << 16 | uint64_t(uint16_t(v.s)) << 32 |
         uint64_t(uint16_t(v.t)) << 48;
}

} // namespace

void MdlModel::appendMesh(const MdlMesh& mesh, const std::vector<int16_t>& skins) {
  const MdlData& data = m_file->data;
  const MdlTexture& texture = data.textures[skins[mesh.skinRef]];
  if (texture.flags & kMdlTextureChrome) return;
  MdlBatch batch{int(m_vertices.size()), 0, int(m_indices.size()), 0, skins[mesh.skinRef], isCutoutSkin(texture.name)};
  const float invWidth = 1.0f / float(texture.width), invHeight = 1.0f / float(texture.height);

  std::unordered_map<uint64_t, uint32_t> listed;
  auto emit = [&](const MdlCommandVertex& v) {
    const auto [at, added] = listed.try_emplace(cornerKey(v), uint32_t(m_vertices.size() - size_t(batch.firstVertex)));
    if (added) {
      m_corners.push_back({v.vertex, v.normal});
      m_vertices.push_back({glm::vec3(0), 0xFFFFFFFFu, float(v.s) * invWidth, float(v.t) * invHeight});
    }
    m_indices.push_back(at->second);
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
  batch.indexCount = int(m_indices.size()) - batch.firstIndex;
  if (batch.indexCount > 0) m_batches.push_back(batch);
}

void MdlModel::buildTriangles(const std::vector<int16_t>& skins) {
  m_corners.clear();
  m_parts.clear();
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
  for (const MdlBodyPart& part : m_file->data.bodyParts) {
    const int count = int(part.models.size());
    const int index = ((m_body / part.base) % count + count) % count;
    const MdlSubModel* model = &part.models[index];
    if (m_farDetail)
      for (const MdlSubModel& candidate : part.models)
        if (candidate.name == kMdlFarModelName) model = &candidate;
    const int first = int(m_vertices.size());
    for (const MdlMesh& mesh : model->meshes) appendMesh(mesh, skins);
    m_parts.push_back({model, first, int(m_vertices.size())});
  }
  m_builtFor = selection();
}

void MdlModel::buildVertices(const MdlShading* shading) {
  if (!m_file || m_bones.empty() || m_file->data.skinFamilies.empty()) {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_builtFor.reset();
    return;
  }
  const int families = int(m_file->data.skinFamilies.size());
  if (m_builtFor != selection())
    buildTriangles(m_file->data.skinFamilies[m_skin > 0 && m_skin < families ? m_skin : 0]);

  for (const PartVertices& part : m_parts) {
    const MdlSubModel& model = *part.model;
    for (size_t v = 0; v < model.vertices.size(); ++v)
      m_transformed[v] = m_bones[model.vertexBones[v]].apply(model.vertices[v]);
    if (shading)
      for (size_t v = 0; v < model.normals.size(); ++v)
        m_transformedNormals[v] = glm::normalize(m_bones[model.normalBones[v]].rotation * model.normals[v]);
    for (int i = part.first; i < part.end; ++i) {
      const Corner corner = m_corners[size_t(i)];
      MdlVertex& out = m_vertices[size_t(i)];
      out.position = m_transformed[corner.vertex] + frame.position;
      uint32_t shade = 255;
      if (shading && corner.normal < model.normals.size()) {
        const float light = shading->ambient + shading->diffuse * std::max(0.0f, glm::dot(m_transformedNormals[corner.normal],
                                                                                          shading->towardLight));
        shade = uint32_t(std::clamp(light, 0.0f, 1.0f) * 255.0f);
      }
      out.colour = 0xFF000000u | shade << 16 | shade << 8 | shade;
    }
  }
}

} // namespace nibbla
