#pragma once
#include <vector>

#include "content/nibbla/textures/mesh_textures.h"

namespace nibbla_content {

// The animated effect sequences (frames named base + number + ".jpg", drawn
// additively on black) and the alpha-blended sprites (".tga").
std::vector<NamedImage> paintEffectFrames();

// Tileable sky layers seen below the maze.
std::vector<NamedImage> paintClouds();

} // namespace nibbla_content
