/*
 * Draws one placed mesh and supplies the pieces for drawing many together. draw gives the device a
 * world matrix and the shared mesh's own arrays, while appendSubsetInWorld applies the same matrix
 * on the CPU and appends the result to the caller's arrays. Both routes rely on worldMatrix for
 * placement and on setXMeshSubsetStates for appearance, so a change to either affects single and
 * grouped draws alike.
 */
#include "nibbla/engine/x_mesh_object.h"

#include <limits>

#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;
static_assert(sizeof(XVertex) == 32, "meshes draw as position, normal, one texture coordinate");

} // namespace

void setXMeshSubsetStates(Device& device, const Texture* texture, uint32_t mipFilter) {
  // Every subset is lit with this grey; the materials read from the mesh file are not used here.
  // The Modulate stage below multiplies the lit colour by the texture.
  Material grey;
  grey.diffuse = grey.ambient = {0.5f, 0.5f, 0.5f, 1.0f};
  device.setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  device.setMaterial(grey);
  device.setTexture(0, texture);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  device.setTextureStageState(0, TextureStageState::MipFilter, mipFilter);
  device.setTextureStageState(0, TextureStageState::MinFilter, Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MagFilter, Filter::Linear);
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  device.setTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  device.setRenderState(RenderState::ShadeMode, Shade::Gouraud);
  device.setTextureStageState(0, TextureStageState::AddressU, Address::Wrap);
  device.setTextureStageState(0, TextureStageState::AddressV, Address::Wrap);
}

void XMeshObject::reset() {
  frame.reset();
  scale = ownerScale = glm::vec3(1.0f);
  visible = true;
  ownerValue = 100;
  ownerFlags[0] = ownerFlags[1] = true;
}

void XMeshObject::bind(const std::string& fileName, XMeshTable& table, const Device& device) {
  // If the table throws, the previous mesh and name both remain. A full table gives null, which is
  // stored, and draw then does nothing.
  m_file = table.bind(fileName, device);
  m_fileName = fileName;
}

glm::mat4 XMeshObject::worldMatrix() const {
  // Row vectors: the rows of the rotation are the frame's axes.
  glm::mat4 axes(1.0f);
  axes[0] = glm::vec4(frame.right, 0.0f);
  axes[1] = glm::vec4(frame.up, 0.0f);
  axes[2] = glm::vec4(frame.forward, 0.0f);
  // Scale comes first, along the mesh's own axes, then the turn, then the move. With x scale 2,
  // right (0, 0, 1) and position (10, 0, 0), the mesh point (1, 0, 0) becomes (2, 0, 0), then (0,
  // 0, 2), then (10, 0, 2).
  return matrixMultiply(matrixMultiply(matrixScaling(scale.x, scale.y, scale.z), axes),
                        matrixTranslation(frame.position.x, frame.position.y, frame.position.z));
}

uint64_t XMeshObject::draw(Device& device, uint32_t mipFilter) const {
  if (!visible || !m_file) return 0;
  const XMesh& mesh = m_file->mesh;
  device.setTransform(TransformType::World, worldMatrix());
  device.setVertexFormat(Fvf::Xyz | Fvf::Normal | Fvf::Tex1);

  uint64_t triangles = 0;
  for (const XSubset& subset : mesh.subsets) {
    setXMeshSubsetStates(device, m_file->textures[subset.material].get(), mipFilter);
    // Indices count from the mesh's first vertex, so the whole vertex array is passed and only the
    // index start moves: a subset starting at face 10 begins at index 30.
    device.drawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, static_cast<uint32_t>(mesh.vertices.size()),
                                  subset.faceCount, mesh.indices.data() + 3 * size_t{subset.faceStart},
                                  IndexBuffer::Kind::Index32, mesh.vertices.data(), sizeof(XVertex));
    triangles += mesh.faceCount();
  }
  device.setTransform(TransformType::World, matrixIdentity());
  device.setMaterial(Material{});
  return triangles;
}

// glm's column-vector reading of the device's row-vector matrix.
XVertexToWorld::XVertexToWorld(const XMeshObject& object)
    : world(object.worldMatrix()), normals(glm::transpose(glm::inverse(glm::mat3(world)))) {}

XVertex XVertexToWorld::operator()(XVertex vertex) const {
  vertex.position = glm::vec3(world * glm::vec4(vertex.position, 1.0f));
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, but not
  // their length: a uniform scale of 2 halves it. It needs a nonzero scale on each axis.
  vertex.normal = normals * vertex.normal;
  return vertex;
}

// Appends without clearing, so calls for several objects can share the output arrays. leaveOut is
// either empty or holds a flag for each face of the mesh, not just of the subset.
void appendSubsetInWorld(const XMeshObject& object, const XSubset& subset, const std::vector<bool>& leaveOut,
                         std::vector<XVertex>& vertices, std::vector<uint32_t>& indices, std::vector<uint32_t>& remap) {
  if (!object.file()) return;
  const XMesh& mesh = object.file()->mesh;
  constexpr uint32_t kUnmapped = std::numeric_limits<uint32_t>::max();
  const XVertexToWorld toWorld(object);
  // Maps mesh vertices to output positions for this object alone; entries left from another object
  // would point at that object's copies.
  remap.assign(mesh.vertices.size(), kUnmapped);
  const size_t end = 3 * (size_t{subset.faceStart} + subset.faceCount);
  // Walks single indices, three per face: a subset with faceStart 2 and faceCount 3 covers indices
  // 6 to 14, and i / 3 recovers the face number.
  for (size_t i = 3 * size_t{subset.faceStart}; i < end; ++i) {
    if (!leaveOut.empty() && leaveOut[i / 3]) continue;
    const uint32_t source = mesh.indices[i];
    // A vertex is transformed once, at its first use. If the output already holds 10 vertices, the
    // first one met gets number 10, and later faces naming it reuse that number.
    if (remap[source] == kUnmapped) {
      remap[source] = static_cast<uint32_t>(vertices.size());
      vertices.push_back(toWorld(mesh.vertices[source]));
    }
    indices.push_back(remap[source]);
  }
}

} // namespace nibbla
