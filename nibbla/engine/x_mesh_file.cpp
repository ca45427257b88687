/*
 * Turns a mesh file on disk into data ready for drawing and shares the result between users.
 * loadXMeshFile finds, reads and parses the file, gathers its materials and textures, then reworks
 * the geometry and measures it. XMeshTable::bind calls it only for names it does not hold yet.
 */
#include "nibbla/engine/x_mesh_file.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/common/paths.h"
#include "platform/nibbla/x_file_mesh_ops.h"

namespace nibbla {
namespace {

// Mesh files are modelled z-up; a quarter turn about x (1.57 radians, as the
// files were made for) stands them up in the world's y-up space.
constexpr float kUprightAngle = 1.57f;

nibbla_platform::ColorValue colourOf(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }
nibbla_platform::ColorValue colourOf(glm::vec3 c) { return {c.r, c.g, c.b, 1.0f}; }

} // namespace

void measureBounds(XMeshFile& file) {
  // The limits start inverted so that the first vertex replaces both. A mesh without vertices
  // keeps them, and its half extents come out as 999999.
  file.maximum = glm::vec3(-999999.0f);
  file.minimum = glm::vec3(999999.0f);
  for (const nibbla_platform::XVertex& v : file.mesh.vertices) {
    file.maximum = glm::max(file.maximum, v.position);
    file.minimum = glm::min(file.minimum, v.position);
  }
  // Fractions are cut before comparing: a minimum of -2.7 and a maximum of 3.9 give 3, and a mesh
  // reaching from -0.6 to 0.9 gives 0.
  for (int axis = 0; axis < 3; ++axis)
    file.halfExtent[axis] = std::max(std::fabs(std::trunc(file.minimum[axis])), std::fabs(std::trunc(file.maximum[axis])));
}

std::unique_ptr<XMeshFile> loadXMeshFile(const std::string& fileName, const MediaFolders& folders,
                                         const nibbla_platform::Device& device) {
  const auto path = findMediaFile(folders, "xfiles", fileName);
  if (!path) throw XMeshLoadError(fileName, "xfiles/" + fileName + ": no such file");
  const auto bytes = platform::readFileBytes(*path);
  if (!bytes) throw XMeshLoadError(fileName, path->string() + ": cannot be read");

  auto file = std::make_unique<XMeshFile>();
  file->fileName = fileName;
  try {
    file->mesh = nibbla_platform::parseXFile(*bytes, path->string());
  } catch (const nibbla_platform::XFileError& e) {
    throw XMeshLoadError(fileName, e.what());
  }

  // Materials, names and textures grow in step, so a subset's material number indexes all three.
  // The texture error text is dropped; a failure shows only as a null entry.
  for (const nibbla_platform::XMaterial& m : file->mesh.materials) {
    nibbla_platform::Material material;
    material.diffuse = material.ambient = colourOf(m.diffuse);
    material.specular = colourOf(m.specular);
    material.emissive = colourOf(m.emissive);
    material.power = m.power;
    file->materials.push_back(material);
    file->textureNames.push_back(m.textureFile);
    std::string error;
    file->textures.push_back(m.textureFile.empty()
                                 ? nullptr
                                 : loadTextureFromMedia(device, folders, "xfiles", m.textureFile, error));
  }

  nibbla_platform::optimizeByAttribute(file->mesh);
  // The turn must precede the next two steps, so that normals and bounds describe the upright
  // mesh.
  nibbla_platform::transformPositions(file->mesh, glm::rotate(glm::mat4(1.0f), kUprightAngle, glm::vec3(1, 0, 0)));
  nibbla_platform::computeNormals(file->mesh);
  measureBounds(*file);
  return file;
}

std::shared_ptr<const XMeshFile> XMeshTable::bind(const std::string& fileName, const nibbla_platform::Device& device) {
  for (const auto& entry : m_entries)
    if (entry->fileName == fileName) return entry;
  // Checked after the search, so a full table still serves the files it holds.
  if (m_entries.size() >= kCapacity) return nullptr;
  // If loading throws, nothing has been added yet, and a later bind of the same name tries again.
  m_entries.push_back(loadXMeshFile(fileName, m_folders, device));
  return m_entries.back();
}

} // namespace nibbla
