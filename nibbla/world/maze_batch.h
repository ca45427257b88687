#pragma once
// The maze's solid walls as a few big triangle lists instead of one mesh
// draw per block.
//
// Walls of code 1 never change during a level, so their triangles are put
// into world space once (scale, frame axes and position, as each block's
// world matrix does; normals by its inverse transpose, unnormalised, so the
// device lights them exactly as it lights the block) and grouped by texture;
// faces hidden between two solid neighbours are left out.
// Inside a texture group the triangles are ordered by chunk, a square of
// cells with a bounding box; a draw skips chunks outside the view and joins
// neighbouring visible chunks into one draw call.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nibbla/device.h"

namespace nibbla {

struct GameState;
class Block;
class ViewFrustum;

class MazeBatch {
public:
  static constexpr int kChunkCells = 5;
  // Blocks, batched or not, sample the one nearest mip level: a block face
  // spans a level or two on screen, so blending between levels changes no
  // pixel a player could tell, while it doubles the texel reads of the
  // frame's largest textured area. (The floor recedes across many levels
  // and keeps the blend, which hides where one level meets the next.)
  static constexpr uint32_t kMipFilter = nibbla_platform::Filter::Point;

  // True for the blocks the batch draws: those on a code-1 cell of the
  // wall grid. The others may break and are drawn one by one.
  static bool holds(const GameState& game, const Block& block);

  // Gathers the held blocks' triangles. Rebuild whenever the blocks rebind
  // their meshes (the batch refers to the meshes' textures).
  void build(const GameState& game, const nibbla_platform::Device& device);
  // Draws the chunks inside the frustum; returns the triangles drawn.
  uint64_t draw(nibbla_platform::Device& device, const ViewFrustum& frustum) const;
  void clear();

  bool empty() const { return m_groups.empty(); }
  size_t triangleCount() const { return m_indexCount / 3; }
  // Draw calls made by the last draw (for the frame statistics and tests).
  size_t lastDrawCalls() const { return m_lastDrawCalls; }

private:
  // Triangles of one texture in one chunk; the index and vertex ranges of
  // consecutive ranges of a group touch, so visible neighbours merge.
  struct Range {
    int chunk = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
  };
  struct Group {
    const nibbla_platform::Texture* texture = nullptr;
    std::vector<Range> ranges; // by chunk
  };

  std::unique_ptr<nibbla_platform::VertexBuffer> m_vertices;
  std::unique_ptr<nibbla_platform::IndexBuffer> m_indices;
  size_t m_indexCount = 0;
  std::vector<Group> m_groups;
  std::vector<glm::vec3> m_chunkMin, m_chunkMax;
  mutable size_t m_lastDrawCalls = 0;
};

} // namespace nibbla
