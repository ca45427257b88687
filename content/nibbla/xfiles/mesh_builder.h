#pragma once
// Builds meshes from simple solids in world space (left-handed, y up, faces
// clockwise seen from outside) and turns them into the z-up space of the
// mesh files, which the engine turns back when it loads them.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/nibbla/x_file.h"

namespace nibbla_content {

class MeshBuilder {
public:
  // Adds a material whose texture is ../textures/<texture>; returns its index.
  uint32_t material(const std::string& texture, glm::vec3 colour = glm::vec3(1.0f), float power = 0.0f);

  // Whether a solid gets the face it stands on. A part that rests on the
  // floor or on another part never shows that face, so it leaves it out
  // rather than make the renderer set up triangles no one sees.
  enum class Base { Closed, Open };

  // An axis-aligned box; `uvRepeat` tiles the texture on each face.
  void box(uint32_t material, glm::vec3 min, glm::vec3 max, float uvRepeat = 1.0f, Base base = Base::Closed);
  // The same with its own material on the top face: u along +x, v from
  // the max z edge (0) to the min z edge (1), like the sides' texture.
  void box(uint32_t material, uint32_t topMaterial, glm::vec3 min, glm::vec3 max, float uvRepeat = 1.0f,
           Base base = Base::Closed);
  // A cylinder (or a cone with `topRadius` 0) standing on `base` along +y,
  // with closed ends (its base left open on request). u runs once around,
  // v from top to bottom.
  void cylinder(uint32_t material, glm::vec3 base, float height, float radius, float topRadius, int sides,
                Base bottom = Base::Closed);
  // The same solid along an arbitrary axis from `base` to `tip`.
  void cylinderBetween(uint32_t material, glm::vec3 base, glm::vec3 tip, float radius, float tipRadius, int sides,
                       Base bottom = Base::Closed);
  // A smooth ellipsoid; with `keptStacks` below `stacks` only that many
  // bands from the top are made (a dome whose rest is buried).
  void sphere(uint32_t material, glm::vec3 centre, glm::vec3 radii, int slices, int stacks, int keptStacks = -1);
  // A flat outline (x right, y up; any simple polygon) extruded along z by
  // `depth`, centred on `centre`; the caps map the outline's box onto 0..1.
  void extrude(uint32_t material, const std::vector<glm::vec2>& outline, glm::vec3 centre, float depth);

  // The mesh in file space: world (x, y, z) is stored as (x, z, -y).
  nibbla_platform::XMesh fileMesh() const;

private:
  uint32_t vertex(glm::vec3 p, glm::vec2 uv);
  // One triangle, its winding turned so that its normal leans to `outward`.
  void triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward, uint32_t material);
  void quad(uint32_t material, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], glm::vec3 outward);

  nibbla_platform::XMesh m_mesh;
};

} // namespace nibbla_content
