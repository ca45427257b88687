#include "nibbla/world/view_frustum.h"

#include "platform/nibbla/math_helpers.h"

namespace nibbla {

ViewFrustum::ViewFrustum() { m_planes.fill(glm::vec4(0, 0, 0, 1)); }

ViewFrustum ViewFrustum::fromViewProjection(const glm::mat4& view, const glm::mat4& projection) {
  // In glm's column-vector reading clip = m * (x, y, z, 1), so row r of m
  // gives clip component r; inside means -w <= x, y <= w and 0 <= z <= w.
  const glm::mat4 m = nibbla_platform::matrixMultiply(view, projection);
  const auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  ViewFrustum frustum;
  frustum.m_planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                      row(3) - row(1), row(2),          row(3) - row(2)};
  for (glm::vec4& plane : frustum.m_planes) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0) plane /= length;
  }
  return frustum;
}

bool ViewFrustum::sphereVisible(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& plane : m_planes)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

bool ViewFrustum::boxVisible(const glm::vec3& minimum, const glm::vec3& maximum) const {
  for (const glm::vec4& plane : m_planes) {
    // The corner farthest along the plane's normal.
    const glm::vec3 corner(plane.x >= 0 ? maximum.x : minimum.x, plane.y >= 0 ? maximum.y : minimum.y,
                           plane.z >= 0 ? maximum.z : minimum.z);
    if (glm::dot(glm::vec3(plane), corner) + plane.w < 0) return false;
  }
  return true;
}

} // namespace nibbla
