/*
 * Groups faces by material, derives normals and moves positions, changing the mesh in place.
 * Sorting permutes whole faces and leaves the vertices alone, so index values stay valid. Moving
 * positions leaves the normals as they were, so a caller that wants normals for the moved shape
 * runs transformPositions before computeNormals.
 */
#include "platform/nibbla/x_file_mesh_ops.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

namespace nibbla_platform {

void optimizeByAttribute(XMesh& mesh) {
  const size_t faces = mesh.faceCount();
  std::vector<uint32_t> order(faces);
  std::iota(order.begin(), order.end(), 0u);
  // Sorting face numbers lets indices and materials follow one permutation. Materials {1, 0, 1}
  // give the order {1, 0, 2}, then subsets of material 0 (start 0, count 1) and material 1 (start
  // 1, count 2).
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return mesh.faceMaterials[a] < mesh.faceMaterials[b]; });
  std::vector<uint32_t> indices(mesh.indices.size());
  std::vector<uint32_t> materials(faces);
  for (size_t f = 0; f < faces; ++f) {
    std::copy_n(mesh.indices.begin() + 3 * order[f], 3, indices.begin() + 3 * f);
    materials[f] = mesh.faceMaterials[order[f]];
  }
  mesh.indices = std::move(indices);
  mesh.faceMaterials = std::move(materials);

  mesh.subsets.clear();
  for (uint32_t f = 0; f < faces; ++f) {
    if (mesh.subsets.empty() || mesh.subsets.back().material != mesh.faceMaterials[f])
      mesh.subsets.push_back(XSubset{mesh.faceMaterials[f], f, 0});
    ++mesh.subsets.back().faceCount;
  }
}

void computeNormals(XMesh& mesh) {
  for (XVertex& v : mesh.vertices) v.normal = glm::vec3(0.0f);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    XVertex& a = mesh.vertices[mesh.indices[i]];
    XVertex& b = mesh.vertices[mesh.indices[i + 1]];
    XVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(n);
    if (length <= 0.0f) continue; // a degenerate face has no direction to add
    // Dividing by the length gives large and small faces equal weight in the sum.
    for (XVertex* v : {&a, &b, &c}) v->normal += n / length;
  }
  for (XVertex& v : mesh.vertices) {
    const float length = glm::length(v.normal);
    if (length > 0.0f) v.normal /= length;
  }
}

void transformPositions(XMesh& mesh, const glm::mat4& transform) {
  for (XVertex& v : mesh.vertices) v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
}

} // namespace nibbla_platform
