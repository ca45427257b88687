#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/nibbla/device.h"

namespace nibbla {

// Where resource files are looked for: first the program's data folder (the
// folder a loader works in, such as data/textures), then the media folder
// setting, which stands in for the old machine-wide media path.
struct MediaFolders {
  std::filesystem::path data;
  std::filesystem::path media; // empty when no media folder is set
};

// The media folder setting: --media DIR wins, else $NIBBLA_MEDIA_DIR, else none.
std::filesystem::path mediaFolderSetting(const std::string& option);

// `name` inside `folder` when that file opens, else inside the media folder;
// nothing when neither exists.
std::optional<std::filesystem::path> findMediaFile(const MediaFolders& folders, const std::filesystem::path& folder,
                                                   const std::string& name);

// Finds the file and builds its texture with a full mip chain in the file's
// own format; null (and `error` says why, naming the file) when it cannot.
std::unique_ptr<nibbla_platform::Texture> loadTextureFromMedia(const nibbla_platform::Device& device,
                                                               const MediaFolders& folders,
                                                               const std::filesystem::path& folder,
                                                               const std::string& name, std::string& error);

} // namespace nibbla
