#pragma once
// Drawing a posed model instance with the GL fixed-function pipeline.
#include <string_view>

#include "nibbla/engine/mdl_model.h"

namespace nibbla {

// The model textures by skin name; 0 means "no texture" (the mesh is then
// drawn untextured).
class MdlTextureLookup {
public:
  virtual ~MdlTextureLookup() = default;
  virtual unsigned glTextureFor(std::string_view skinName) const = 0;
};

// Poses the instance, builds its triangles and draws them in world space
// with the current view and projection; nothing when it is invisible.
// Returns the number of triangles drawn.
int drawMdl(MdlModel& model, const MdlTextureLookup& textures, const MdlShading* shading = nullptr);

} // namespace nibbla
