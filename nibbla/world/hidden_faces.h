#pragma once
// Faces of a maze block that no camera outside the maze's solids can see:
// those on the boundary with a neighbouring solid block, inside a face of
// the neighbour's that lies on the same plane facing back. The rasteriser
// would still shade them (wherever they are drawn before the neighbour)
// or depth-test them, only for the neighbour to cover them.
#include <functional>
#include <vector>

namespace nibbla {

class Block;

// The solid block standing on a cell, or null (also outside the maze).
using SolidBlockAt = std::function<const Block*(int row, int column)>;

// One flag per face of the block's mesh: true where the face is hidden by
// one of its four neighbours.
std::vector<bool> hiddenBoundaryFaces(const Block& block, const SolidBlockAt& solidAt);

} // namespace nibbla
