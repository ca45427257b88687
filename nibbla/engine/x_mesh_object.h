#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nibbla/engine/moving_frame.h"
#include "nibbla/engine/x_mesh_file.h"

namespace nibbla {

// The states a mesh subset draws with: grey material lit by the device, the
// subset's texture modulated by the lit colour, linear filters (between mip
// levels too unless `mipFilter` says otherwise), wrapping. Shared by every
// drawer of mesh geometry so batched walls look the same.
void setXMeshSubsetStates(nibbla_platform::Device& device, const nibbla_platform::Texture* texture,
                          uint32_t mipFilter = nibbla_platform::Filter::Linear);

// A placed copy of a loaded mesh (a block, the floor, a bonus item, a trap):
// its own frame, scale and visibility, sharing the mesh with every other
// object bound to the same file.
class XMeshObject {
public:
  XMeshObject() { reset(); }

  // Zero frame, unit scales, visible, owner value 100 and owner flags 1.
  void reset();
  // Binds the object to `fileName`, loading it into `table` when needed.
  // Throws XMeshLoadError for an unreadable file. When the table is full the
  // object stays unbound and draws nothing.
  void bind(const std::string& fileName, XMeshTable& table, const nibbla_platform::Device& device);
  // Draws every material subset; returns the triangles to add to the
  // frame's count (the mesh's face count once per subset).
  uint64_t draw(nibbla_platform::Device& device, uint32_t mipFilter = nibbla_platform::Filter::Linear) const;
  // The world matrix: scale, then the frame's axes, then its position.
  glm::mat4 worldMatrix() const;

  const XMeshFile* file() const { return m_file.get(); }
  const std::string& fileName() const { return m_fileName; }

  MovingFrame frame;
  glm::vec3 scale{1.0f};
  glm::vec3 ownerScale{1.0f};
  bool visible = true;
  int ownerValue = 100;
  bool ownerFlags[2] = {true, true};

private:
  std::shared_ptr<const XMeshFile> m_file;
  std::string m_fileName;
};

// Puts an object's mesh vertices into world space as the device would
// draw them: positions by its world matrix, normals by the inverse
// transpose, left unnormalised (the device's own normal transform does not
// normalise either), so drawn with an identity world matrix they light and
// land where the object's own draw puts them.
struct XVertexToWorld {
  explicit XVertexToWorld(const XMeshObject& object);
  nibbla_platform::XVertex operator()(nibbla_platform::XVertex vertex) const;

  glm::mat4 world;
  glm::mat3 normals;
};

// Appends one material subset of the object's mesh in world space, as one
// draw of many objects wants it: each vertex the subset names once (to
// `vertices`) and its triangles as indices into `vertices` (to `indices`),
// leaving out the faces `leaveOut` marks (by face of the mesh; empty marks
// none). `remap` is scratch space the caller keeps between calls.
void appendSubsetInWorld(const XMeshObject& object, const nibbla_platform::XSubset& subset,
                         const std::vector<bool>& leaveOut, std::vector<nibbla_platform::XVertex>& vertices,
                         std::vector<uint32_t>& indices, std::vector<uint32_t>& remap);

} // namespace nibbla
