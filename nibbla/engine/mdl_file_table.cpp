/*
 * Reads a model and the files that belong with it into one MdlFile, and keeps loaded models in a
 * table searched by name. The main file has to be parsed first, because its contents decide
 * whether a texture companion and which sequence group files are read. A missing or damaged file
 * reaches callers of acquire as MdlLoadError.
 */
#include "nibbla/engine/mdl_file_table.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace nibbla {
namespace {

std::vector<std::byte> readWholeFile(const std::filesystem::path& path, std::string_view name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MdlMissing(std::string(name));
  const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (chars.empty()) throw MdlError(std::string(name) + ": empty file");
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// The name with its trailing ".mdl" (its last four characters) replaced.
std::string replaceExtension(std::string_view name, std::string_view replacement) {
  // The ending is cut without being checked, and a name shorter than four characters is kept
  // whole, so "gun" gives "gunT.mdl".
  const std::string_view stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  return std::string(stem) + std::string(replacement);
}

} // namespace

std::string mdlCompanionName(std::string_view name) { return replaceExtension(name, "T.mdl"); }

std::string mdlGroupName(std::string_view name, int group) {
  // Sixteen bytes fit the longest int, eleven characters, with ".mdl" and the terminator.
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%02d.mdl", group);
  return replaceExtension(name, suffix);
}

MdlFile loadMdlFile(const std::filesystem::path& folder, std::string_view name) {
  MdlFile file{std::string(name), {}};
  file.data = parseMdl(readWholeFile(folder / name, name), name);
  if (file.data.textures.empty()) {
    const std::string companion = mdlCompanionName(name);
    attachTextures(file.data, parseMdl(readWholeFile(folder / companion, companion), companion), companion);
  }
  // Group 0 is skipped since parseMdl has already decoded its sequences from the main file.
  for (int group = 1; group < int(file.data.sequenceGroups.size()); ++group) {
    const std::string groupName = mdlGroupName(name, group);
    attachSequenceGroup(file.data, group, readWholeFile(folder / groupName, groupName), groupName);
  }
  return file;
}

const MdlFile& MdlFileTable::acquire(std::string_view name) {
  for (const auto& file : m_files)
    if (file->name == name) return *file;
  if (m_files.size() >= kCapacity)
    throw MdlLoadError("unable to load " + std::string(name) + ": the model table already holds " +
                       std::to_string(kCapacity) + " files");
  // The load finishes before the table grows, so a failed one leaves no entry and the next request
  // for that name tries again. MdlMissing doesn't derive from MdlError and needs its own handler.
  try {
    m_files.push_back(std::make_unique<MdlFile>(loadMdlFile(m_folder, name)));
  } catch (const MdlMissing& missing) {
    throw MdlLoadError("unable to open " + std::string(missing.what()));
  } catch (const MdlError& damaged) {
    throw MdlLoadError(damaged.what());
  }
  if (m_textures && m_device) m_files.back()->reloadTextures(*m_textures, *m_device);
  return *m_files.back();
}

void MdlFile::reloadTextures(TextureCache& modelTextures, const nibbla_platform::Device& device) const {
  for (const MdlTexture& texture : data.textures) modelTextures.load(texture.name, device);
}

// Names come in load order, and a texture named by two files is listed twice.
std::vector<std::string> MdlFileTable::textureNames() const {
  std::vector<std::string> names;
  for (const auto& file : m_files)
    for (const MdlTexture& texture : file->data.textures) names.push_back(texture.name);
  return names;
}

} // namespace nibbla
