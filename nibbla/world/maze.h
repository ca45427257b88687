#pragma once
// The maze's grid geometry: 25 x 25 cells of 70 world units, stored in 30 x
// 30 slots; cell (row, column) has its centre at x = row x 70, z = column x 70.
#include <array>

#include <glm/vec3.hpp>

namespace nibbla {

constexpr int kGridSlots = 30;
constexpr int kMazeCells = 25;
constexpr float kCellSize = 70.0f;

using Grid = std::array<std::array<int, kGridSlots>, kGridSlots>;

// WallGrid codes.
constexpr int kOpen = 0;
constexpr int kSolidWall = 1;
constexpr int kFirstGunCode = 601, kLastGunCode = 610;

struct Cell {
  int row = 0, column = 0;
  bool operator==(const Cell&) const = default;
};

inline bool insideMaze(int row, int column) {
  return row >= 0 && row < kMazeCells && column >= 0 && column < kMazeCells;
}
inline bool insideMaze(Cell cell) { return insideMaze(cell.row, cell.column); }

// The grid's code at a cell; cells outside the maze read as solid wall, so
// searches and movement tests near the border never step off the grid.
inline int gridAt(const Grid& grid, int row, int column) {
  return insideMaze(row, column) ? grid[row][column] : kSolidWall;
}
inline int gridAt(const Grid& grid, Cell cell) { return gridAt(grid, cell.row, cell.column); }

// The cell whose centre is nearest: x / 70 truncated, plus one past half a cell.
inline int nearestIndex(float coordinate) {
  const int index = static_cast<int>(coordinate / kCellSize);
  return coordinate - index * kCellSize > kCellSize / 2 ? index + 1 : index;
}
inline Cell nearestCell(const glm::vec3& p) { return {nearestIndex(p.x), nearestIndex(p.z)}; }
// x / 70 and z / 70 truncated (items, births and waypoints use this).
inline Cell truncatedCell(const glm::vec3& p) {
  return {static_cast<int>(p.x / kCellSize), static_cast<int>(p.z / kCellSize)};
}
inline glm::vec3 cellCentre(Cell cell, float y = 0.0f) {
  return {cell.row * kCellSize, y, cell.column * kCellSize};
}

} // namespace nibbla
