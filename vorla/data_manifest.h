#pragma once
#include <string>
#include <vector>

namespace vorla {

// Every file vorla reads from its data folder, relative to it. The content
// check in the tests verifies that the build made each one.
const std::vector<std::string>& dataManifest();

// The file whose presence marks a complete data folder.
inline constexpr const char* kDataMarkerFile = "images/Title_texture.bmp";

} // namespace vorla
