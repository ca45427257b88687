#pragma once
// Writes studio model files (version 10) from an MdlData: the main file and,
// when asked, a texture companion ("T.mdl") and one file per sequence group
// above 0 ("01.mdl", ...). Used by the content generator and by tests.
#include <cstddef>
#include <vector>

#include "nibbla/engine/mdl_file.h"

namespace nibbla {

struct MdlWrittenFiles {
  std::vector<std::byte> main;
  std::vector<std::byte> companion;           // empty unless textures go to the companion
  std::vector<std::vector<std::byte>> groups; // groups[g - 1] is group g's file
};

// Lays the model out; sequences go to the file of their sequenceGroup (the
// model's sequenceGroups list must hold one entry per group). Every stored
// animation channel must have one value per frame. Throws MdlError when the
// model cannot be written (an animation stream beyond 64 KB of its record).
MdlWrittenFiles writeMdl(const MdlData& model, bool texturesInCompanion);

} // namespace nibbla
