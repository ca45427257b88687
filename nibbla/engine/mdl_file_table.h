#pragma once
// The loaded model files: each file is read once, with its texture companion
// ("T.mdl") and its sequence group files ("01.mdl", ...), and shared by every
// instance that names it. The table holds at most 40 distinct files.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/engine/mdl_file.h"
#include "nibbla/engine/texture_cache.h"

namespace nibbla {

// A model file with its textures and every sequence group attached.
struct MdlFile {
  std::string name;
  MdlData data;

  // Loads every texture the file names into the model textures (again
  // after a device reset).
  void reloadTextures(TextureCache& modelTextures, const nibbla_platform::Device& device) const;
};

// A model file that cannot be opened (the message is the path).
class MdlMissing : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads `name` from `folder` with its companion and group files. Throws
// MdlMissing when a file cannot be opened and MdlError when one is damaged.
MdlFile loadMdlFile(const std::filesystem::path& folder, std::string_view name);

// "gun.mdl" -> "gunT.mdl"; "gun.mdl", 2 -> "gun02.mdl".
std::string mdlCompanionName(std::string_view name);
std::string mdlGroupName(std::string_view name, int group);

// A model the table cannot provide: missing ("unable to open <name>"),
// damaged (the fault), or one file too many. The game reports it and ends
// the level instead of crashing.
class MdlLoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class MdlFileTable {
public:
  static constexpr size_t kCapacity = 40;

  explicit MdlFileTable(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  // The file named `name`, loaded on first use. Throws MdlLoadError for a
  // missing or damaged file and for a 41st distinct file.
  const MdlFile& acquire(std::string_view name);

  // Each file loaded from now on puts its textures into `modelTextures`.
  void setTextureCache(TextureCache* modelTextures, const nibbla_platform::Device* device) {
    m_textures = modelTextures;
    m_device = device;
  }

  size_t size() const { return m_files.size(); }
  const std::filesystem::path& folder() const { return m_folder; }
  // Every texture name of every loaded file, to reload after a device reset.
  std::vector<std::string> textureNames() const;
  // Frees every file; instances made from them must be gone by then.
  void clear() { m_files.clear(); }

private:
  std::filesystem::path m_folder;
  std::vector<std::unique_ptr<MdlFile>> m_files; // pointers stay put as the table grows
  TextureCache* m_textures = nullptr;
  const nibbla_platform::Device* m_device = nullptr;
};

} // namespace nibbla
