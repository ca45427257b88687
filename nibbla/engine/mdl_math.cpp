/*
 * Makes, mixes and converts bone rotations, held as quaternions in a glm::vec4. The mixing relies
 * on unit quaternions, which mdlAnglesToQuaternion produces.
 */
#include "nibbla/engine/mdl_math.h"

#include <cmath>

namespace nibbla {

glm::vec4 mdlAnglesToQuaternion(const glm::vec3& angles) {
  const float sr = std::sin(angles.x * 0.5f), cr = std::cos(angles.x * 0.5f);
  const float sp = std::sin(angles.y * 0.5f), cp = std::cos(angles.y * 0.5f);
  const float sy = std::sin(angles.z * 0.5f), cy = std::cos(angles.z * 0.5f);
  return {sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy, cr * cp * sy - sr * sp * cy,
          cr * cp * cy + sr * sp * sy};
}

glm::vec4 mdlSlerp(glm::vec4 p, glm::vec4 q, float t) {
  // q and -q are the same rotation: take the one nearer p.
  const glm::vec4 diff = p - q, sum = p + q;
  // For unit inputs the flip leaves the dot product at zero or above, so sinom nears zero just
  // when the rotations almost match, and the threshold below avoids that division.
  if (glm::dot(diff, diff) > glm::dot(sum, sum)) q = -q;
  const float cosom = glm::dot(p, q);
  float sclp = 1.0f - t, sclq = t;
  if (1.0f - cosom > 1e-6f) {
    const float omega = std::acos(std::fmin(cosom, 1.0f));
    const float sinom = std::sin(omega);
    sclp = std::sin((1.0f - t) * omega) / sinom;
    sclq = std::sin(t * omega) / sinom;
  }
  return sclp * p + sclq * q;
}

glm::mat3 mdlQuaternionMatrix(const glm::vec4& q) {
  // The glm::quat constructor takes w first, unlike the vec4.
  return glm::mat3_cast(glm::quat(q.w, q.x, q.y, q.z));
}

} // namespace nibbla
