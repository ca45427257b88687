#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vorla {

// Every file vorla reads from its data folder, relative to it. The content
// check in the tests verifies that the build made each one.
const std::vector<std::string>& dataManifest();

// The first manifest file `folder` lacks, relative to it; empty when every
// file is there. Some are read only later (the other resolution's lists on
// F2, a backdrop at random when a game begins), so start-up checks them all.
std::string firstMissingDataFile(const std::filesystem::path& folder);

// The file whose presence marks a complete data folder.
inline constexpr const char* kDataMarkerFile = "images/Title_texture.bmp";

} // namespace vorla
