#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/common/image.h"

namespace nibbla_content {

using NamedImage = std::pair<std::string, platform::Image>;

// The textures the ".x" meshes name: maze blocks, floor, bonus items, trap.
std::vector<NamedImage> paintMeshTextures();

} // namespace nibbla_content
