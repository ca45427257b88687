#pragma once
#include <glm/glm.hpp>

// Matrix and vector helpers with the game's conventions: matrices apply to
// row vectors (v' = v * M) and views are left-handed. A glm::mat4 holds the
// same 16 floats in the same order, so glm's column-vector operations are the
// transposed reading of the same matrices: multiply(a, b) (a first, then b)
// is b * a in glm terms.
namespace nibbla_platform {

glm::mat4 matrixIdentity();
// a applied first, then b.
glm::mat4 matrixMultiply(const glm::mat4& a, const glm::mat4& b);
// False (and `out` unchanged) when the matrix is singular.
bool matrixInverse(const glm::mat4& m, glm::mat4& out);
glm::mat4 matrixScaling(float x, float y, float z);
glm::mat4 matrixTranslation(float x, float y, float z);
// The standard axis-angle rotation by `angle` radians about `axis`
// (normalised here; a zero axis gives the identity).
glm::mat4 matrixRotationAxis(const glm::vec3& axis, float angle);
glm::mat4 matrixLookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up);
// Vertical field of view in radians; depth runs 0 at `zNear` to 1 at `zFar`.
glm::mat4 matrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// v * M for a point (w = 1), divided by the resulting w.
glm::vec3 transformCoord(const glm::vec3& v, const glm::mat4& m);
// v * M for a direction (w = 0).
glm::vec3 transformNormal(const glm::vec3& v, const glm::mat4& m);
// Unit vector; the zero vector stays zero instead of becoming NaN.
glm::vec3 vec3Normalize(const glm::vec3& v);

} // namespace nibbla_platform
