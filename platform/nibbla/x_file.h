#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace nibbla_platform {

// A damaged or unsupported ".x" file; the message names the file and what is wrong.
class XFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The vertex layout the engine draws: position, normal, one texture coordinate.
struct XVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec2 uv{0.0f};
};

struct XMaterial {
  glm::vec4 diffuse{1.0f};
  float power = 0.0f;
  glm::vec3 specular{0.0f};
  glm::vec3 emissive{0.0f};
  // Relative to the mesh file's folder, with '/' separators and lower case;
  // empty when the material names no texture.
  std::string textureFile;
};

// One run of faces sharing a material, valid after optimizeByAttribute.
struct XSubset {
  uint32_t material = 0;
  uint32_t faceStart = 0;
  uint32_t faceCount = 0;
};

// Every mesh of a file with its frame transforms applied, merged into one
// indexed triangle list whose faces each carry a material index.
struct XMesh {
  std::vector<XVertex> vertices;
  std::vector<uint32_t> indices;       // three per face
  std::vector<uint32_t> faceMaterials; // one per face, < materials.size()
  std::vector<XMaterial> materials;
  std::vector<XSubset> subsets;

  size_t faceCount() const { return faceMaterials.size(); }
};

// Reads a ".x" file held in memory: text, binary (32- or 64-bit floats) or
// either of them MSZIP-compressed. Throws XFileError on the first
// inconsistency. `name` is only used in messages.
XMesh parseXFile(std::span<const std::byte> bytes, std::string_view name);

} // namespace nibbla_platform
