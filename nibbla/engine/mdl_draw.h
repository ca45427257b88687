#pragma once
// Drawing posed model instances through the game's device.
#include <vector>

#include "nibbla/engine/mdl_model.h"
#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Model instances drawn together: the triangles of every instance that
// wear one skin go to the driver as one triangle list. Posed vertices are
// already in world space, so instances join by copying them; the software
// rasteriser spends as much on a draw call as on some eighty triangles, and
// a level shows a dozen models in half as many skins.
class MdlGroup {
public:
  // Adds an instance to the next draw; the caller leaves out hidden ones.
  void add(MdlModel& model) { m_models.push_back(&model); }
  // Poses each added instance, builds its triangles and draws them, one
  // triangle list per skin of that name from `modelTextures` (a skin the
  // cache lacks draws untextured), skins in the order they first appear;
  // then forgets the instances. Invisible instances draw nothing. Returns
  // the number of triangles drawn. The arrays are kept for the next frame.
  int draw(nibbla_platform::Device& device, const TextureCache& modelTextures, const MdlShading* shading = nullptr);

private:
  struct Skin {
    const nibbla_platform::Texture* texture = nullptr;
    bool cutout = false;
    std::vector<MdlVertex> vertices;
    std::vector<uint32_t> indices; // into `vertices`
  };
  Skin& skinFor(const nibbla_platform::Texture* texture, bool cutout);

  std::vector<MdlModel*> m_models;
  std::vector<Skin> m_skins;
  size_t m_skinsUsed = 0;
};

// One instance drawn alone, as a group of one.
int drawMdl(MdlModel& model, nibbla_platform::Device& device, const TextureCache& modelTextures,
            const MdlShading* shading = nullptr);

} // namespace nibbla
