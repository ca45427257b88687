#pragma once
// The six planes of what the camera sees, for skipping whatever lies wholly
// outside before it costs vertex work.
#include <array>

#include <glm/glm.hpp>

namespace nibbla {

class ViewFrustum {
public:
  // Everything passes until planes are set.
  ViewFrustum();
  // The planes of view x projection (the device's row-vector matrices;
  // depth 0..1 after projection).
  static ViewFrustum fromViewProjection(const glm::mat4& view, const glm::mat4& projection);

  // False only when the sphere lies wholly outside one plane.
  bool sphereVisible(const glm::vec3& centre, float radius) const;
  // False only when the box lies wholly outside one plane.
  bool boxVisible(const glm::vec3& minimum, const glm::vec3& maximum) const;

private:
  // a x + b y + c z + d >= 0 inside; (a, b, c) is a unit vector.
  std::array<glm::vec4, 6> m_planes;
};

} // namespace nibbla
