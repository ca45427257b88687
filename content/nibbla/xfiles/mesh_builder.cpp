/*
 * Gathers boxes, cylinders, cones, ellipsoids and extruded outlines into one indexed triangle
 * mesh. A caller first gets a material index, then passes it to the solids, which append vertices
 * and hand their indices to one triangle routine that settles the winding. Everything collects in
 * m_mesh in world space, with normals left at zero. The final export works on a copy, turning it
 * to file axes and then computing the normals.
 */
#include "content/nibbla/xfiles/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/nibbla/x_file_mesh_ops.h"

namespace nibbla_content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an outline point that
// touches a candidate ear also blocks it.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise outline into triangles of indices.
std::vector<int> triangulate(const std::vector<glm::vec2>& outline) {
  // Holds the indices of the corners not yet cut off. A simple outline of n points yields n - 2
  // triangles: for a square 0 1 2 3 the first ear is 3 0 1, and the remaining 1 2 3 is added after
  // the loop.
  std::vector<int> left(outline.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<int> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size() && !clipped; ++i) {
      const int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      // A cross product of zero is skipped too: such a corner lies on a straight line and its
      // triangle would have no area.
      if (cross2(outline[b] - outline[a], outline[c] - outline[b]) <= 0) continue; // reflex corner
      bool empty = true;
      for (int k : left)
        if (k != a && k != b && k != c && insideTriangle(outline[k], outline[a], outline[b], outline[c])) empty = false;
      if (!empty) continue;
      triangles.insert(triangles.end(), {a, b, c});
      // Cutting the ear joins its two neighbours, which can change whether they are ears, so the
      // search starts again from the first corner left.
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) break; // not a simple polygon: keep what was clipped
  }
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

float signedArea(const std::vector<glm::vec2>& outline) {
  // Shoelace formula: positive for a counter-clockwise outline with y up, negative for a clockwise
  // one. The unit square taken counter-clockwise sums to 2 and gives 1.
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += cross2(outline[i], outline[(i + 1) % outline.size()]);
  return area / 2;
}

} // namespace

uint32_t MeshBuilder::material(const std::string& texture, glm::vec3 colour, float power) {
  nibbla_platform::XMaterial m;
  m.diffuse = glm::vec4(colour, 1.0f);
  m.power = power;
  // Highlights are tied to the power: the default of 0 gives a black specular colour, and any
  // positive power a white one.
  m.specular = power > 0 ? glm::vec3(1.0f) : glm::vec3(0.0f);
  m.textureFile = "..\\textures\\" + texture; // the file keeps the old tools' separators
  // Parts that share a look share a material, so the mesh draws as one
  // subset per look rather than one per part.
  for (size_t i = 0; i < m_mesh.materials.size(); ++i) {
    const nibbla_platform::XMaterial& old = m_mesh.materials[i];
    if (old.diffuse == m.diffuse && old.power == m.power && old.specular == m.specular &&
        old.emissive == m.emissive && old.textureFile == m.textureFile)
      return static_cast<uint32_t>(i);
  }
  // Materials are only ever appended, so indices handed out earlier stay valid.
  m_mesh.materials.push_back(m);
  return static_cast<uint32_t>(m_mesh.materials.size() - 1);
}

uint32_t MeshBuilder::vertex(glm::vec3 p, glm::vec2 uv) {
  m_mesh.vertices.push_back({p, glm::vec3(0.0f), uv});
  return static_cast<uint32_t>(m_mesh.vertices.size() - 1);
}

// The corners must already be in m_mesh, since the facing is worked out from their stored
// positions. Only the sign of the dot product counts, so `outward` need not be unit length or
// exactly perpendicular. For (0,0,0), (1,0,0), (0,1,0) the cross product is +z; with `outward` at
// -z the last two corners are swapped.
void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward, uint32_t material) {
  const auto& v = m_mesh.vertices;
  const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
  // One entry per three indices keeps this list in step with the index list.
  m_mesh.faceMaterials.push_back(material);
}

// The corners must run around the edge of the quad, in either direction, because it is split along
// the diagonal from p[0] to p[2].
void MeshBuilder::quad(uint32_t material, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], glm::vec3 outward) {
  uint32_t k[4];
  for (int i = 0; i < 4; ++i) k[i] = vertex(p[i], uv[i]);
  triangle(k[0], k[1], k[2], outward, material);
  triangle(k[0], k[2], k[3], outward, material);
}

void MeshBuilder::box(uint32_t material, glm::vec3 lo, glm::vec3 hi, float r, Base base) {
  box(material, material, lo, hi, r, base);
}

void MeshBuilder::box(uint32_t material, uint32_t topMaterial, glm::vec3 lo, glm::vec3 hi, float r, Base base) {
  // The side faces list their two lower corners first, so v is r at the bottom and 0 at the top. A
  // repeat of 2 lays the texture four times on each face. `lo` must be below `hi` on each axis, as
  // the outward directions are fixed per face.
  const glm::vec2 uv[4] = {{0, r}, {r, r}, {r, 0}, {0, 0}};
  quad(material, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}, uv, {0, 0, -1});
  quad(material, {{hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}}, uv, {0, 0, 1});
  quad(material, {{lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}}, uv, {-1, 0, 0});
  quad(material, {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}, uv, {1, 0, 0});
  quad(topMaterial, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, uv, {0, 1, 0});
  if (base == Base::Closed)
    quad(material, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}}, uv, {0, -1, 0});
}

void MeshBuilder::cylinder(uint32_t material, glm::vec3 base, float height, float radius, float topRadius, int sides,
                           Base bottom) {
  cylinderBetween(material, base, base + glm::vec3(0, height, 0), radius, topRadius, sides, bottom);
}

void MeshBuilder::cylinderBetween(uint32_t material, glm::vec3 base, glm::vec3 tip, float radius, float tipRadius,
                                  int sides, Base bottom) {
  // `base` and `tip` must differ, or there is no direction to normalize.
  const glm::vec3 axis = glm::normalize(tip - base);
  // The helper must not be near parallel to the axis, or the cross product shrinks towards zero.
  // An upright axis (0, 1, 0) therefore takes x as its helper, which gives s = (0, 0, -1).
  const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 s = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 t = glm::cross(axis, s);
  const auto u = [&](int i) { return static_cast<float>(i) / static_cast<float>(sides); };
  const auto around = [&](int i) { return s * std::cos(2 * kPi * u(i)) + t * std::sin(2 * kPi * u(i)); };
  for (int i = 0; i < sides; ++i) {
    // d0 + d1 points out through the middle of the side. The last side ends at u = 1, not back at
    // 0, so the texture does not run backwards across it.
    const glm::vec3 d0 = around(i), d1 = around(i + 1);
    if (tipRadius > 0)
      quad(material, {base + d0 * radius, base + d1 * radius, tip + d1 * tipRadius, tip + d0 * tipRadius},
           {{u(i), 1}, {u(i + 1), 1}, {u(i + 1), 0}, {u(i), 0}}, d0 + d1);
    else // a cone's side meets in one point: one triangle, not a quad with a collapsed edge
      triangle(vertex(base + d0 * radius, {u(i), 1}), vertex(base + d1 * radius, {u(i + 1), 1}),
               vertex(tip, {u(i + 1), 0}), d0 + d1, material);
  }
  // An end cap is the polygon of its rim: a fan from one rim corner covers
  // it with two triangles fewer than a fan around the centre. The texture
  // maps the unit disc onto the square, the same on every triangle.
  const auto cap = [&](glm::vec3 centre, float r, glm::vec3 outward) {
    std::vector<uint32_t> rim;
    for (int i = 0; i < sides; ++i)
      rim.push_back(vertex(centre + around(i) * r, glm::vec2(0.5f) + 0.5f * glm::vec2(std::cos(2 * kPi * u(i)),
                                                                                       std::sin(2 * kPi * u(i)))));
    // Twelve sides give ten triangles, each sharing rim[0].
    for (int i = 1; i + 1 < sides; ++i) triangle(rim[0], rim[size_t(i)], rim[size_t(i) + 1], outward, material);
  };
  if (bottom == Base::Closed) cap(base, radius, -axis);
  // `bottom` affects just the base; a tip with a radius is closed in either case.
  if (tipRadius > 0) cap(tip, tipRadius, axis);
}

void MeshBuilder::sphere(uint32_t material, glm::vec3 centre, glm::vec3 radii, int slices, int stacks,
                         int keptStacks) {
  // A negative count keeps the whole ellipsoid. With 6 stacks and 4 kept, the rings stop at 120
  // degrees from the top, 30 below the equator.
  const int bands = keptStacks < 0 ? stacks : std::min(keptStacks, stacks);
  // The mesh may already hold other parts, so the grid's indices are offset by the vertices
  // present before it.
  const uint32_t first = static_cast<uint32_t>(m_mesh.vertices.size());
  for (int j = 0; j <= bands; ++j) {
    const float polar = kPi * static_cast<float>(j) / static_cast<float>(stacks);
    // The extra column repeats the first one's positions with u = 1, so the last slice maps
    // without a jump back to 0.
    for (int i = 0; i <= slices; ++i) {
      const float azimuth = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const glm::vec3 d(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      vertex(centre + d * radii,
             {static_cast<float>(i) / static_cast<float>(slices), static_cast<float>(j) / static_cast<float>(stacks)});
    }
  }
  const auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (slices + 1) + i); };
  for (int j = 0; j < bands; ++j)
    for (int i = 0; i < slices; ++i) {
      // Two opposite corners of the cell, each taken relative to the centre, add up to a vector
      // pointing outwards.
      const glm::vec3 outward = m_mesh.vertices[at(i, j)].position + m_mesh.vertices[at(i + 1, j + 1)].position -
                                2.0f * centre;
      // At a pole the whole ring falls on one point, so one triangle of each cell there would have
      // no area and is left out. A dome cut short never reaches the last stack and keeps both
      // triangles in its lowest band.
      if (j > 0) triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), outward, material);
      if (j < stacks - 1) triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), outward, material);
    }
}

void MeshBuilder::extrude(uint32_t material, const std::vector<glm::vec2>& given, glm::vec3 centre, float depth) {
  std::vector<glm::vec2> outline = given;
  // Both the ear clipping and the side normals below rely on counter-clockwise order, so a
  // clockwise outline is reversed in the local copy.
  if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // v is flipped so that the outline's highest point gets 0. The outline needs some width and
  // height, or this divides by zero.
  const auto capUv = [&](glm::vec2 p) { return glm::vec2((p.x - lo.x) / (hi.x - lo.x), (hi.y - p.y) / (hi.y - lo.y)); };
  const std::vector<int> triangles = triangulate(outline);
  // Both caps use the same triangles; `side` as the outward direction makes them face opposite
  // ways.
  for (float side : {-1.0f, 1.0f}) {
    const float z = centre.z + side * depth / 2;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      uint32_t k[3];
      for (int c = 0; c < 3; ++c) {
        const glm::vec2 p = outline[triangles[i + c]];
        k[c] = vertex({centre.x + p.x, centre.y + p.y, z}, capUv(p));
      }
      triangle(k[0], k[1], k[2], {0, 0, side}, material);
    }
  }
  float perimeter = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // u follows the distance walked, one texture width per 100 units. u0 is read before the
    // perimeter grows, so edges of 30 and 40 get 0 to 0.3 and 0.3 to 0.7.
    const float u0 = perimeter / 100.0f, u1 = (perimeter += glm::length(b - a)) / 100.0f;
    const glm::vec3 outward(b.y - a.y, a.x - b.x, 0); // right of a counter-clockwise edge
    quad(material,
         {{centre.x + a.x, centre.y + a.y, centre.z - depth / 2}, {centre.x + b.x, centre.y + b.y, centre.z - depth / 2},
          {centre.x + b.x, centre.y + b.y, centre.z + depth / 2}, {centre.x + a.x, centre.y + a.y, centre.z + depth / 2}},
         {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, outward);
  }
}

nibbla_platform::XMesh MeshBuilder::fileMesh() const {
  nibbla_platform::XMesh mesh = m_mesh;
  // This is a quarter turn about x, not a mirroring, so the triangles keep their winding. A point
  // at height 40 is stored with z = -40.
  const auto toFile = [](glm::vec3 p) { return glm::vec3(p.x, p.z, -p.y); };
  // Positions are turned before the normals are computed, so the normals come out in file space as
  // well. Working on the copy lets this be called again without turning the mesh twice.
  for (nibbla_platform::XVertex& v : mesh.vertices) v.position = toFile(v.position);
  nibbla_platform::computeNormals(mesh); // for readers that keep the file's normals
  return mesh;
}

} // namespace nibbla_content
