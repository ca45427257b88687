#pragma once
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "nibbla/engine/media_files.h"
#include "platform/nibbla/device.h"
#include "platform/nibbla/x_file.h"

namespace nibbla {

// A mesh file that cannot be loaded. what() is the text the game shows in its
// error box (captioned "Error") before its final clean-up and exit code 1;
// reason() says what was wrong, for the console.
class XMeshLoadError : public std::runtime_error {
public:
  XMeshLoadError(const std::string& fileName, std::string reason)
      : std::runtime_error("Error read X file   " + fileName), m_reason(std::move(reason)) {}
  const std::string& reason() const { return m_reason; }

private:
  std::string m_reason;
};

// One ".x" file loaded for drawing: turned from the file's z-up space to the
// world's y-up space, faces sorted into one subset per material, normals
// recomputed, bounds measured.
struct XMeshFile {
  std::string fileName;
  nibbla_platform::XMesh mesh;
  std::vector<nibbla_platform::Material> materials; // ambient = diffuse
  std::vector<std::unique_ptr<nibbla_platform::Texture>> textures; // per material; null when none loads
  std::vector<std::string> textureNames;                           // per material, as the file names them
  glm::vec3 maximum{-999999.0f}, minimum{999999.0f};
  glm::vec3 halfExtent{0.0f};
};

// Loads `fileName` from the "xfiles" folder (or the media folder). Throws
// XMeshLoadError when the file is missing or damaged; a material texture that
// cannot be loaded only leaves its subset untextured.
std::unique_ptr<XMeshFile> loadXMeshFile(const std::string& fileName, const MediaFolders& folders,
                                         const nibbla_platform::Device& device);

// Measures the bounds of the mesh's vertices and the half extents: per axis
// the larger of |integer part of the minimum| and |integer part of the maximum|.
void measureBounds(XMeshFile& file);

// The loaded mesh files, each loaded once and shared by every object bound
// to it. Holds at most 40 distinct files; a request for another one is
// refused (null) so that nothing grows past the table.
class XMeshTable {
public:
  static constexpr size_t kCapacity = 40;

  explicit XMeshTable(MediaFolders folders = {}) : m_folders(std::move(folders)) {}
  // The entry for `fileName`, loading it first when absent. Throws
  // XMeshLoadError as loadXMeshFile does.
  std::shared_ptr<const XMeshFile> bind(const std::string& fileName, const nibbla_platform::Device& device);
  // Releases every entry; objects still bound keep their mesh until rebound.
  void releaseAll() { m_entries.clear(); }
  size_t count() const { return m_entries.size(); }
  void setMediaFolders(MediaFolders folders) { m_folders = std::move(folders); }

private:
  MediaFolders m_folders;
  std::vector<std::shared_ptr<const XMeshFile>> m_entries;
};

} // namespace nibbla
