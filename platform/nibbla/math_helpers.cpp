/*
 * Builds and applies 4 x 4 transforms with GLM, for a left-handed view and a clip depth from 0 to
 * 1.
 */
#include "platform/nibbla/math_helpers.h"

#include <glm/gtc/matrix_transform.hpp>

namespace nibbla_platform {

glm::mat4 matrixIdentity() { return glm::mat4(1.0f); }

// The operands are swapped so that a is applied first. Scaling by 2 as a and moving by 3 as b
// takes x = 1 to 5.
glm::mat4 matrixMultiply(const glm::mat4& a, const glm::mat4& b) { return b * a; }

bool matrixInverse(const glm::mat4& m, glm::mat4& out) {
  // A singular matrix leaves out untouched.
  if (glm::determinant(m) == 0.0f) return false;
  out = glm::inverse(m);
  return true;
}

glm::mat4 matrixScaling(float x, float y, float z) { return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)); }

glm::mat4 matrixTranslation(float x, float y, float z) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

glm::mat4 matrixRotationAxis(const glm::vec3& axis, float angle) {
  const glm::vec3 n = vec3Normalize(axis);
  // A zero axis defines no rotation, so the result is the identity.
  if (n == glm::vec3(0.0f)) return glm::mat4(1.0f);
  return glm::rotate(glm::mat4(1.0f), angle, n);
}

glm::mat4 matrixLookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up) {
  return glm::lookAtLH(eye, at, up);
}

glm::mat4 matrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  return glm::perspectiveLH_ZO(fovY, aspect, zNear, zFar);
}

glm::vec3 transformCoord(const glm::vec3& v, const glm::mat4& m) {
  const glm::vec4 r = m * glm::vec4(v, 1.0f);
  // Divides by w, so (4, 2, 6) with w = 2 becomes (2, 1, 3).
  return r.w != 0.0f ? glm::vec3(r) / r.w : glm::vec3(r);
}

glm::vec3 transformNormal(const glm::vec3& v, const glm::mat4& m) { return glm::vec3(m * glm::vec4(v, 0.0f)); }

glm::vec3 vec3Normalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

} // namespace nibbla_platform
