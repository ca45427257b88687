#include "nibbla/world/hidden_faces.h"

#include <algorithm>
#include <cmath>

#include "nibbla/world/traps.h"

namespace nibbla {
namespace {

using nibbla_platform::XMesh;

// Mesh files are stood up by a quarter turn of 1.57 radians, a little short
// of a right angle, so a block's sides lean by a few hundredths of a unit
// across their height. A face counts as lying on a plane within this...
constexpr float kOnPlane = 0.1f;
// ...but must lie inside the neighbour's face to this: where one block's
// top stands a sliver above its neighbour's (across columns, where the lean
// tilts the tops), that sliver of its side shows.
constexpr float kInside = 0.001f;

struct Triangle {
  glm::vec3 corner[3];
  glm::vec3 normal; // the sum of the corners' normals: which way the face looks
};

std::vector<Triangle> worldTriangles(const Block& block) {
  std::vector<Triangle> triangles;
  if (!block.file()) return triangles;
  const XMesh& mesh = block.file()->mesh;
  const XVertexToWorld toWorld(block);
  triangles.reserve(mesh.faceCount());
  for (size_t face = 0; face < mesh.faceCount(); ++face) {
    Triangle t{};
    for (int k = 0; k < 3; ++k) {
      const nibbla_platform::XVertex v = toWorld(mesh.vertices[mesh.indices[3 * face + size_t(k)]]);
      t.corner[k] = v.position;
      t.normal += v.normal;
    }
    triangles.push_back(t);
  }
  return triangles;
}

// The faces on the plane `axis` = `plane` looking along +axis (`sign` 1)
// or -axis (-1), as a rectangle in the plane's two other axes, and whether
// they tile that rectangle exactly (their areas add up to its area).
struct PlaneFaces {
  std::vector<size_t> faces;
  glm::vec2 min{1e30f}, max{-1e30f};
  float area = 0;

  bool tilesRectangle() const {
    const float box = (max.x - min.x) * (max.y - min.y);
    // The lean shears a side in its plane: its box outgrows it by a little.
    return !faces.empty() && box > 0 && std::fabs(area - box) <= 0.005f * box;
  }
  bool contains(const PlaneFaces& other) const {
    return min.x <= other.min.x + kInside && min.y <= other.min.y + kInside && max.x >= other.max.x - kInside &&
           max.y >= other.max.y - kInside;
  }
};

PlaneFaces facesOnPlane(const std::vector<Triangle>& triangles, int axis, float plane, float sign) {
  const int u = axis == 0 ? 2 : 0, v = 1; // the other horizontal axis, and height
  PlaneFaces found;
  for (size_t i = 0; i < triangles.size(); ++i) {
    const Triangle& t = triangles[i];
    const bool onPlane = std::all_of(std::begin(t.corner), std::end(t.corner),
                                     [&](const glm::vec3& p) { return std::fabs(p[axis] - plane) < kOnPlane; });
    if (!onPlane || t.normal[axis] * sign <= 0) continue;
    glm::vec2 p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = {t.corner[k][u], t.corner[k][v]};
      found.min = glm::min(found.min, p[k]);
      found.max = glm::max(found.max, p[k]);
    }
    found.area += std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
    found.faces.push_back(i);
  }
  return found;
}

} // namespace

std::vector<bool> hiddenBoundaryFaces(const Block& block, const SolidBlockAt& solidAt) {
  const std::vector<Triangle> own = worldTriangles(block);
  std::vector<bool> hidden(own.size(), false);
  // Rows run along x and columns along z.
  const struct {
    int row, column, axis;
    float sign;
  } neighbours[] = {{1, 0, 0, 1}, {-1, 0, 0, -1}, {0, 1, 2, 1}, {0, -1, 2, -1}};
  for (const auto& n : neighbours) {
    const Block* other = solidAt(block.row + n.row, block.column + n.column);
    if (!other || other == &block) continue;
    const float plane = (block.frame.position[n.axis] + other->frame.position[n.axis]) / 2;
    const PlaneFaces mine = facesOnPlane(own, n.axis, plane, n.sign);
    if (mine.faces.empty()) continue;
    const PlaneFaces theirs = facesOnPlane(worldTriangles(*other), n.axis, plane, -n.sign);
    if (mine.tilesRectangle() && theirs.tilesRectangle() && theirs.contains(mine))
      for (size_t face : mine.faces) hidden[face] = true;
  }
  return hidden;
}

} // namespace nibbla
