#include "nibbla/world/hidden_faces.h"

#include <gtest/gtest.h>

#include "nibbla/world/maze.h"
#include "nibbla/world/traps.h"
#include "tests/nibbla/world/maze_fixture.h"

namespace nibbla {
namespace {

using nibbla::test::generatedData;

int countHidden(const std::vector<bool>& hidden) { return int(std::count(hidden.begin(), hidden.end(), true)); }

// Two blocks on neighbouring cells: which faces of the first one hide.
TEST(HiddenFaces, OnlyFacesInsideAnIdenticalNeighboursFaceHide) {
  nibbla_platform::Device device(false);
  XMeshTable meshes(generatedData());
  struct Case {
    const char* name;
    const char *mesh, *neighbourMesh;
    int row, column; // of the neighbour, from the block at (5, 5)
    float neighbourTurn;
    int hidden;
  };
  const Case cases[] = {
      // Full-cell boxes: the side against the next row is covered exactly.
      {"next row", "wall4.x", "wall4.x", 6, 5, 0, 2},
      {"previous row", "wall4.x", "wall4.x", 4, 5, 0, 2},
      // Across columns the 1.57-radian stand-up leans the sides: each one
      // reaches a sliver past its neighbour's (at the top or the bottom),
      // and a sliver at the top shows, so both stay.
      {"next column", "wall4.x", "wall4.x", 5, 6, 0, 0},
      {"previous column", "wall4.x", "wall4.x", 5, 4, 0, 0},
      // Inset walls never touch their neighbours.
      {"inset walls", "wall3.x", "wall3.x", 6, 5, 0, 0},
      // A smaller neighbour covers only part of the side.
      {"crate", "wall4.x", "crate1.x", 6, 5, 0, 0},
      {"turned neighbour", "wall4.x", "wall4.x", 6, 5, 0.5f, 0},
      {"no neighbour", "wall4.x", nullptr, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block block, neighbour;
    block.bind(c.mesh, meshes, device);
    block.row = block.column = 5;
    block.frame.position = {5 * kCellSize, 0, 5 * kCellSize};
    if (c.neighbourMesh) neighbour.bind(c.neighbourMesh, meshes, device);
    neighbour.row = c.row;
    neighbour.column = c.column;
    neighbour.frame.position = {c.row * kCellSize, 0, c.column * kCellSize};
    if (c.neighbourTurn != 0) neighbour.frame.rotate({0, 1, 0}, c.neighbourTurn);
    const SolidBlockAt solidAt = [&](int row, int column) -> const Block* {
      return c.neighbourMesh && row == c.row && column == c.column ? &neighbour : nullptr;
    };
    const std::vector<bool> hidden = hiddenBoundaryFaces(block, solidAt);
    ASSERT_EQ(hidden.size(), block.file()->mesh.faceCount());
    EXPECT_EQ(countHidden(hidden), c.hidden);
  }
}

} // namespace
} // namespace nibbla
