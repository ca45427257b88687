#pragma once
// Placeholder until the level readers land: the shapes the loader uses.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace nibbla {

using LevelGrid = std::array<std::array<int, 30>, 30>;

class LevelFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct BlockDesc {
  std::string model;
  glm::vec3 scale{1.0f}, pos{0.0f};
  glm::vec4 rotate{0.0f};
};

struct MonsterDesc {
  std::string model;
  int sightRange = 9999;
  glm::vec3 pos{0.0f};
};

struct LevelScene {
  std::vector<BlockDesc> blocks;
  std::vector<MonsterDesc> monsters;
  std::string floorModel = "floor1.x";
  std::string cloudTexture = "cloud1.jpg";
};

LevelGrid parseLevelGrid(std::string_view text, std::string_view name);

} // namespace nibbla
