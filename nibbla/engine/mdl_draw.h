#pragma once
// Drawing a posed model instance through the game's device.
#include "nibbla/engine/mdl_model.h"
#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Poses the instance, builds its triangles and draws them, one triangle
// list per mesh with the skin of that name from `modelTextures` (a skin the
// cache lacks draws untextured). Nothing when the instance is invisible.
// Returns the number of triangles drawn.
int drawMdl(MdlModel& model, nibbla_platform::Device& device, const TextureCache& modelTextures,
            const MdlShading* shading = nullptr);

} // namespace nibbla
