// The rotation sense: rotating vector a about the axis d x a by the angle
// between them carries a onto d, which is what turnToward needs to face a
// target. In matrix terms this is the textbook axis-angle matrix applied to
// row vectors.
#include "nibbla/engine/moving_frame.h"

#include <cmath>

#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

using nibbla_platform::transformNormal;
using nibbla_platform::vec3Normalize;

// The rotation carrying unit vector `from` onto unit vector `to`. For equal
// directions this is a hair's turn about world up, as the drawing code has
// always used; for opposite ones a half turn about `fallbackAxis`.
glm::mat4 rotationCarrying(const glm::vec3& from, const glm::vec3& to, const glm::vec3& fallbackAxis) {
  const glm::vec3 axis = glm::cross(to, from);
  const float dot = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
  if (glm::length(axis) > 1e-6f) return frameRotation(glm::normalize(axis), std::acos(dot));
  if (dot > 0) return frameRotation({0, 1, 0}, 0.001f);
  return frameRotation(fallbackAxis, 3.14159265f);
}

} // namespace

glm::mat4 frameRotation(const glm::vec3& axis, float angle) {
  // glm's rotate, read as a row-vector matrix, turns the other way round;
  // the negated angle gives the sense described above.
  return nibbla_platform::matrixRotationAxis(axis, -angle);
}

void MovingFrame::reset() {
  forward = {0, 0, 1};
  up = {0, 1, 0};
  right = {1, 0, 0};
  position = {0, 0, 0};
  spareVector = {0, 0, 0};
  spareValue = 0;
  friction = 0;
  speed = 0;
  direction = {0, 0, 0};
  spinSpeed = 0;
  spinFriction = 0;
  spinAxis = {0, 0, 0};
  orientation = glm::mat4(1.0f);
  working = glm::mat4(1.0f);
}

void MovingFrame::rotate(const glm::vec3& axis, float angle) {
  const glm::mat4 m = frameRotation(axis, angle);
  forward = vec3Normalize(transformNormal(forward, m));
  up = vec3Normalize(transformNormal(up, m));
  right = vec3Normalize(transformNormal(right, m));
}

void MovingFrame::turnToward(const glm::vec3& reference, const glm::vec3& target) {
  const glm::vec3 d = vec3Normalize(target - position);
  const glm::vec3 cross = glm::cross(d, reference);
  const float angle = std::acos(glm::dot(d, reference));
  if (glm::length(cross) == 0.0f || std::isnan(angle)) return;
  rotate(glm::normalize(cross), angle);
}

void MovingFrame::orientToWorld() {
  // First carry world forward onto forward, then the world up (as carried)
  // onto up about the new forward.
  working = rotationCarrying({0, 0, 1}, vec3Normalize(forward), {0, 1, 0});
  const glm::vec3 carriedUp = vec3Normalize(transformNormal({0, 1, 0}, working));
  const glm::mat4 second = rotationCarrying(carriedUp, vec3Normalize(up), vec3Normalize(forward));
  orientation = nibbla_platform::matrixMultiply(working, second);
}

void MovingFrame::setMotion(const glm::vec3& towards, float newSpeed, float newFriction) {
  direction = vec3Normalize(towards);
  speed = newSpeed;
  friction = newFriction;
}

void MovingFrame::move(float seconds) {
  if (speed < 5) speed = 0;
  position += direction * speed * seconds;
  speed -= speed * seconds * friction;
}

void MovingFrame::spin(float seconds) {
  if (spinSpeed > -0.01f && spinSpeed < 0.01f) spinSpeed = 0;
  if (spinSpeed == 0) return;
  rotate(spinAxis, spinSpeed * seconds);
  spinSpeed -= spinSpeed * seconds * spinFriction;
}

} // namespace nibbla
