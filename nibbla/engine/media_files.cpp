/*
 * Resolves a resource name to a file that can be opened and builds a texture from it. The data
 * folder is tried before the media folder, so a local copy hides a shared one. Nothing is cached:
 * each call probes the disk again.
 */
#include "nibbla/engine/media_files.h"

#include <cstdlib>
#include <fstream>

#include "platform/nibbla/texture_loader.h"

namespace nibbla {
namespace {

bool opensForReading(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // On some systems a directory opens as a stream without error, hence the second test.
  return in.good() && !std::filesystem::is_directory(path);
}

} // namespace

std::filesystem::path mediaFolderSetting(const std::string& option) {
  if (!option.empty()) return option;
  const char* env = std::getenv("NIBBLA_MEDIA_DIR");
  // A variable set to an empty string counts as unset.
  return env && *env ? std::filesystem::path(env) : std::filesystem::path();
}

std::optional<std::filesystem::path> findMediaFile(const MediaFolders& folders, const std::filesystem::path& folder,
                                                   const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::filesystem::path local = folders.data / folder / name;
  if (opensForReading(local)) return local;
  // Joining an empty folder would leave the bare name, which would be looked up in the working
  // directory.
  if (!folders.media.empty()) {
    // The subfolder is dropped here: textures and a.bmp give textures/a.bmp under data, but plain
    // a.bmp under media.
    const std::filesystem::path media = folders.media / name;
    if (opensForReading(media)) return media;
  }
  return std::nullopt;
}

std::unique_ptr<nibbla_platform::Texture> loadTextureFromMedia(const nibbla_platform::Device& device,
                                                               const MediaFolders& folders,
                                                               const std::filesystem::path& folder,
                                                               const std::string& name, std::string& error) {
  const auto path = findMediaFile(folders, folder, name);
  if (!path) {
    error = (folder / name).string() + ": not found";
    return nullptr;
  }
  return nibbla_platform::createTextureFromFile(device, *path, error);
}

} // namespace nibbla
