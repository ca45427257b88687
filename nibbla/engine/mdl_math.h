#pragma once
// Rotation helpers shared by posing and by the tools that write models, so
// both read bone angles the same way.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace nibbla {

// The rotation of three bone angles (radians): about x first, then y, then
// z, as x, y, z, w components.
glm::vec4 mdlAnglesToQuaternion(const glm::vec3& angles);

// Spherical interpolation along the shorter arc; falls back to a straight
// blend when the two rotations are nearly equal.
glm::vec4 mdlSlerp(glm::vec4 p, glm::vec4 q, float t);

glm::mat3 mdlQuaternionMatrix(const glm::vec4& q);

} // namespace nibbla
