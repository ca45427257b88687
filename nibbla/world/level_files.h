#pragma once
// Readers of a level's two files: the layout "cfg/map%d.lev" (one code per
// cell) and the scene description "cfg/map%d_block.lev" (the models the
// codes name). Pure: no device, no files opened except by readTextFile.
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "nibbla/world/property_file.h"

namespace nibbla {

// A level or lights file that cannot be used; the message names the file.
class LevelFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Cell codes, row-major. The file holds 30 x 30; only rows and columns
// 0..24 form the maze and the rest is read and kept.
inline constexpr int kLevelFileSide = 30;
inline constexpr int kMazeSide = 25;
using LevelGrid = std::array<std::array<int, kLevelFileSide>, kLevelFileSide>;

// Reads 900 whitespace-separated decimal integers, row by row. Throws
// LevelFileError naming `name` when there are fewer, when a token is not an
// integer, or when a number does not fit an int (huge codes are rejected
// rather than clamped: no valid code is anywhere near the limit). Text after
// the 900th number is ignored.
LevelGrid parseLevelGrid(std::string_view text, std::string_view name);

// What a file code leaves in the wall layer: blocks (1..98) and guns
// (601..610) keep their code; everything else (hero and monster starts,
// traps, unknown codes) is open floor, 0.
constexpr int wallLayerCode(int fileCode) {
  return (fileCode >= 1 && fileCode <= 98) || (fileCode >= 601 && fileCode <= 610) ? fileCode : 0;
}

// One block description: code n builds blocks from description n.
struct BlockDesc {
  std::string model;
  glm::vec3 scale{1, 1, 1};
  glm::vec3 pos{0, 0, 0};
  glm::vec4 rotate{0, 0, 0, 0}; // axis x, y, z and angle in radians
};

// One monster description: code 100 + n places monsters of description n;
// only pos.y is used, as the monster's height.
struct MonsterDesc {
  std::string model;
  int sightRange = 9999;
  glm::vec3 pos{0, 0, 0};
};

struct LevelScene {
  std::vector<BlockDesc> blocks;
  std::vector<MonsterDesc> monsters;
  std::string floorModel = "floor1.x", cloudTexture = "cloud1.jpg";
};

// Sections "Block1", "Block2", ... and "Monster1", ... up to the first
// missing number; absent keys take their defaults. An empty file (or one
// that could not be opened) gives no descriptions and the default scene.
LevelScene readBlockFile(const PropertyFile& file);

// A whole file as text, or nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

} // namespace nibbla
