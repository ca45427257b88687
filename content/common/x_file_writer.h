#pragma once
// Writes meshes as ".x" files, in any of the encodings the reader takes: the
// content generators write text, and tests and fuzz seeds use the others.
#include <string>

#include "platform/nibbla/x_file.h"

namespace nibbla_platform {

enum class XEncoding { Text, Binary32, Binary64, TextMsZip, BinaryMsZip };

// One top-level Mesh with normals (one per vertex), texture coordinates and
// a material list holding `mesh.materials` inline. Texture names are written
// as given.
std::string writeXFile(const XMesh& mesh, XEncoding encoding);

} // namespace nibbla_platform
