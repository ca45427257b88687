/*
 * Merges the maze's solid wall blocks into one vertex and one index buffer in world space, so that
 * many blocks can be drawn with few calls. build gathers triangles per texture and per chunk of
 * cells, leaves out faces hidden between neighbours, and measures a box around each chunk. draw
 * then tests those boxes against the frustum and submits the visible ranges. Positions are baked
 * in, so a change to the blocks or to the wall codes shows only after another build.
 */
#include "nibbla/world/maze_batch.h"

#include <algorithm>
#include <array>
#include <cfloat>

#include "nibbla/world/game_state.h"
#include "nibbla/world/hidden_faces.h"
#include "nibbla/world/view_frustum.h"
#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

// Rounds up, so a partly filled chunk at the edge still counts: a chunk side of 4 would give (25 +
// 3) / 4 = 7 chunks.
constexpr int kChunksPerSide = (kMazeCells + MazeBatch::kChunkCells - 1) / MazeBatch::kChunkCells;
constexpr int kChunkCount = kChunksPerSide * kChunksPerSide;

// Chunks are numbered from the last rows back: the game's camera looks
// down toward lower rows, so this order draws nearer walls first and the
// rasteriser can skip the texels of farther ones they hide. Blocks placed
// off the grid still land in a border chunk; the chunk's box is measured
// from the vertices, so culling stays right for them.
int chunkOf(int row, int column) {
  const int r = std::clamp(row, 0, kMazeCells - 1) / MazeBatch::kChunkCells;
  const int c = std::clamp(column, 0, kMazeCells - 1) / MazeBatch::kChunkCells;
  return (kChunksPerSide - 1 - r) * kChunksPerSide + c;
}

// Triangles of one texture in one chunk while the batch is gathered.
struct Pending {
  std::vector<XVertex> vertices;
  std::vector<uint32_t> indices; // into `vertices`
};

} // namespace

bool MazeBatch::holds(const GameState& game, const Block& block) {
  // gridAt reads as solid wall outside the maze, so blocks standing off the grid are held as well.
  return gridAt(game.wallGrid, block.row, block.column) == kSolidWall;
}

void MazeBatch::build(const GameState& game, const Device&) {
  clear();
  // An inverted box marks a chunk without vertices; the first vertex replaces both bounds, and
  // draw recognises an untouched box by min.x being greater than max.x.
  m_chunkMin.assign(kChunkCount, glm::vec3(FLT_MAX));
  m_chunkMax.assign(kChunkCount, glm::vec3(-FLT_MAX));
  std::vector<const Texture*> textures;
  std::vector<std::vector<Pending>> pending; // [group][chunk]
  std::vector<uint32_t> remap;

  std::array<const Block*, kMazeCells * kMazeCells> solid{};
  // Only blocks that this batch will draw may hide a neighbour's faces, so those with another code
  // or without a mesh file are left out. The first block on a cell keeps the slot.
  for (const auto& block : game.blocks)
    if (holds(game, *block) && insideMaze(block->row, block->column) && block->file())
      if (const Block*& slot = solid[size_t(block->row * kMazeCells + block->column)]; !slot) slot = block.get();
  const SolidBlockAt solidAt = [&](int row, int column) {
    return insideMaze(row, column) ? solid[size_t(row * kMazeCells + column)] : nullptr;
  };

  // Last rows first within each chunk too (the level lists them row by row).
  for (auto it = game.blocks.rbegin(); it != game.blocks.rend(); ++it) {
    const auto& block = *it;
    if (!holds(game, *block) || !block->file()) continue;
    const XMeshFile& file = *block->file();
    const XVertexToWorld toWorld(*block);
    const std::vector<bool> hidden = hiddenBoundaryFaces(*block, solidAt);
    const int chunk = chunkOf(block->row, block->column);
    for (const XSubset& subset : file.mesh.subsets) {
      const Texture* texture = file.textures[subset.material].get();
      auto found = std::find(textures.begin(), textures.end(), texture);
      if (found == textures.end()) {
        textures.push_back(texture);
        pending.emplace_back(kChunkCount);
        // push_back may have moved the storage, so the iterator is taken afresh. textures and
        // pending grow together, which lets one index serve both.
        found = textures.end() - 1;
      }
      Pending& out = pending[size_t(found - textures.begin())][size_t(chunk)];
      // Remembering the old size lets the box grow by just the vertices appended for this subset.
      const size_t before = out.vertices.size();
      appendSubsetInWorld(*block, subset, hidden, out.vertices, out.indices, remap);
      for (size_t v = before; v < out.vertices.size(); ++v) {
        m_chunkMin[chunk] = glm::min(m_chunkMin[chunk], out.vertices[v].position);
        m_chunkMax[chunk] = glm::max(m_chunkMax[chunk], out.vertices[v].position);
      }
    }
  }

  size_t vertexTotal = 0, indexTotal = 0;
  for (const auto& chunks : pending)
    for (const Pending& p : chunks) {
      vertexTotal += p.vertices.size();
      indexTotal += p.indices.size();
    }
  // With nothing to draw, the chunk boxes are dropped as well and no buffers are created.
  if (indexTotal == 0) {
    clear();
    return;
  }
  m_vertices = std::make_unique<VertexBuffer>(vertexTotal * sizeof(XVertex), Fvf::Xyz | Fvf::Normal | Fvf::Tex1);
  m_indices = std::make_unique<IndexBuffer>(indexTotal, IndexBuffer::Kind::Index32);
  auto* vertices = reinterpret_cast<XVertex*>(m_vertices->lock().data());
  auto* indices = reinterpret_cast<uint32_t*>(m_indices->lock().data());
  uint32_t nextVertex = 0, nextIndex = 0;
  for (size_t g = 0; g < textures.size(); ++g) {
    Group group;
    group.texture = textures[g];
    for (int chunk = 0; chunk < kChunkCount; ++chunk) {
      const Pending& p = pending[g][size_t(chunk)];
      if (p.indices.empty()) continue;
      const Range range{chunk, nextIndex, uint32_t(p.indices.size()), nextVertex, uint32_t(p.vertices.size())};
      std::copy(p.vertices.begin(), p.vertices.end(), vertices + nextVertex);
      // Each chunk's indices count from its own first vertex, so they are shifted: with nextVertex
      // at 100, the triangle 0 1 2 becomes 100 101 102. nextVertex may advance only after this
      // loop.
      for (uint32_t index : p.indices) indices[nextIndex++] = index + nextVertex;
      nextVertex += range.vertexCount;
      // Ranges are stored in chunk order and lie back to back in both buffers; the merging in draw
      // relies on that.
      group.ranges.push_back(range);
    }
    m_groups.push_back(std::move(group));
  }
  m_vertices->unlock();
  m_indices->unlock();
  m_indexCount = indexTotal;
}

uint64_t MazeBatch::draw(Device& device, const ViewFrustum& frustum) const {
  m_lastDrawCalls = 0;
  if (empty()) return 0;
  std::array<bool, kChunkCount> visible{};
  for (int chunk = 0; chunk < kChunkCount; ++chunk)
    visible[size_t(chunk)] =
        m_chunkMin[chunk].x <= m_chunkMax[chunk].x && frustum.boxVisible(m_chunkMin[chunk], m_chunkMax[chunk]);

  // The vertices are already in world space, so no block transform may be applied again.
  device.setTransform(TransformType::World, matrixIdentity());
  device.setVertexFormat(Fvf::Xyz | Fvf::Normal | Fvf::Tex1);
  device.setStreamSource(m_vertices.get(), sizeof(XVertex));
  device.setIndices(m_indices.get(), 0);
  uint64_t triangles = 0;
  for (const Group& group : m_groups) {
    bool statesSet = false;
    for (size_t i = 0; i < group.ranges.size();) {
      if (!visible[size_t(group.ranges[i].chunk)]) {
        ++i;
        continue;
      }
      Range merged = group.ranges[i];
      // Neighbouring visible ranges are contiguous, so adding up their counts covers them in one
      // call. If chunks 2, 3 and 5 are visible and 4 is not, a group with triangles in all four
      // makes two calls.
      for (++i; i < group.ranges.size() && visible[size_t(group.ranges[i].chunk)]; ++i) {
        merged.indexCount += group.ranges[i].indexCount;
        merged.vertexCount += group.ranges[i].vertexCount;
      }
      // The states are set once per texture, and not at all when none of its chunks is visible.
      if (!statesSet) {
        setXMeshSubsetStates(device, group.texture, kMipFilter);
        statesSet = true;
      }
      device.drawIndexedPrimitive(PrimitiveType::TriangleList, merged.firstVertex, merged.vertexCount,
                                  merged.firstIndex, merged.indexCount / 3);
      triangles += merged.indexCount / 3;
      ++m_lastDrawCalls;
    }
  }
  // Unbinds the batch's buffers, which a later clear or build frees, and puts back a default
  // material for the draws that follow.
  device.setStreamSource(nullptr, 0);
  device.setIndices(nullptr, 0);
  device.setMaterial(Material{});
  return triangles;
}

void MazeBatch::clear() {
  m_vertices.reset();
  m_indices.reset();
  m_indexCount = 0;
  m_groups.clear();
  m_chunkMin.clear();
  m_chunkMax.clear();
  m_lastDrawCalls = 0;
}

} // namespace nibbla
