/*
 * Merges the queued objects that share a mesh file and draws them one material subset at a time.
 * draw picks out the distinct files and drawFile builds and submits the merged arrays. The queue
 * holds plain pointers, so an added object must stay alive and in place until draw has run.
 */
#include "nibbla/engine/x_mesh_group.h"

#include "platform/nibbla/math_helpers.h"

namespace nibbla {

using namespace nibbla_platform;

uint64_t XMeshGroup::draw(Device& device, uint32_t mipFilter) {
  const std::span<const XMeshObject* const> objects = m_objects;
  uint64_t triangles = 0;
  // Each mesh file among the objects in turn (a level's traps share one).
  for (size_t first = 0; first < objects.size(); ++first) {
    const XMeshFile* file = objects[first]->file();
    bool seen = !file;
    // For objects using files A, B, A, the first pass draws both A objects, the second draws B and
    // the third finds A already done. Unbound objects count as seen.
    for (size_t k = 0; k < first && !seen; ++k) seen = objects[k]->file() == file;
    if (!seen) triangles += drawFile(*file, objects.subspan(first), device, mipFilter);
  }
  m_objects.clear();
  return triangles;
}

uint64_t XMeshGroup::drawFile(const XMeshFile& file, std::span<const XMeshObject* const> objects, Device& device,
                              uint32_t mipFilter) {
  // The vertices arrive already in world space, so the device must not transform them again.
  device.setTransform(TransformType::World, matrixIdentity());
  device.setVertexFormat(Fvf::Xyz | Fvf::Normal | Fvf::Tex1);

  uint64_t triangles = 0;
  for (const XSubset& subset : file.mesh.subsets) {
    // Only the vertices this subset names, so each draw shades no others.
    m_vertices.clear();
    m_indices.clear();
    // Each call appends behind the previous object's vertices, so one index list covers them all.
    for (const XMeshObject* object : objects)
      if (object->file() == &file) appendSubsetInWorld(*object, subset, {}, m_vertices, m_indices, m_remap);
    if (m_indices.empty()) continue;
    setXMeshSubsetStates(device, file.textures[subset.material].get(), mipFilter);
    device.drawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, static_cast<uint32_t>(m_vertices.size()),
                                  static_cast<uint32_t>(m_indices.size() / 3), m_indices.data(),
                                  IndexBuffer::Kind::Index32, m_vertices.data(), sizeof(XVertex));
    triangles += m_indices.size() / 3;
  }
  device.setMaterial(Material{});
  return triangles;
}

} // namespace nibbla
