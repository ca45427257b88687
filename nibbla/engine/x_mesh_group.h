#pragma once
// Placed copies of one mesh drawn together: per material subset, one draw
// of every copy's triangles, put into world space on the CPU. The software
// rasteriser spends as much on a draw call as on some eighty triangles, so
// a level's traps (four subsets each) cost four calls instead of four per trap.
#include <cstdint>
#include <span>
#include <vector>

#include "nibbla/engine/x_mesh_object.h"

namespace nibbla {

class XMeshGroup {
public:
  // Adds an object to the next draw; the caller leaves out hidden ones.
  void add(const XMeshObject& object) { m_objects.push_back(&object); }
  // Draws the added objects with the states of their own draws, those bound
  // to the same mesh file together, and forgets them. Returns the triangles
  // drawn. The arrays are kept for the next frame.
  uint64_t draw(nibbla_platform::Device& device, uint32_t mipFilter = nibbla_platform::Filter::Linear);

private:
  uint64_t drawFile(const XMeshFile& file, std::span<const XMeshObject* const> objects,
                    nibbla_platform::Device& device, uint32_t mipFilter);

  std::vector<const XMeshObject*> m_objects;
  std::vector<nibbla_platform::XVertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<uint32_t> m_remap;
};

} // namespace nibbla
