#include "nibbla/world/level_files.h"

#include <charconv>

#include "platform/common/paths.h"

namespace nibbla {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string fail(std::string_view name, const std::string& what) { return std::string(name) + ": " + what; }

} // namespace

LevelGrid parseLevelGrid(std::string_view text, std::string_view name) {
  LevelGrid grid{};
  size_t pos = 0;
  for (int i = 0; i < kLevelFileSide * kLevelFileSide; ++i) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    const int row = i / kLevelFileSide, column = i % kLevelFileSide;
    if (pos >= text.size())
      throw LevelFileError(fail(name, "has " + std::to_string(i) + " numbers, a level needs " +
                                          std::to_string(kLevelFileSide * kLevelFileSide) + " (30 rows of 30)"));
    size_t end = pos;
    while (end < text.size() && !isSpace(text[end])) ++end;
    std::string_view token = text.substr(pos, end - pos);
    const std::string where = "row " + std::to_string(row) + ", column " + std::to_string(column);
    if (token.size() > 1 && token[0] == '+' && token[1] >= '0' && token[1] <= '9') token.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::result_out_of_range)
      throw LevelFileError(fail(name, where + ": " + std::string(token.substr(0, 20)) + " is too large for a cell code"));
    if (ec != std::errc() || ptr != token.data() + token.size())
      throw LevelFileError(fail(name, where + ": \"" + std::string(token.substr(0, 20)) + "\" is not an integer"));
    grid[row][column] = value;
    pos = end;
  }
  return grid;
}

LevelScene readBlockFile(const PropertyFile& file) {
  LevelScene scene;
  for (int n = 1;; ++n) {
    const std::string section = "Block" + std::to_string(n);
    if (!file.hasSection(section)) break;
    BlockDesc block;
    block.model = file.getString(section + ".Xmodel", "error");
    block.scale = file.getVector(section + ".Scale", block.scale);
    block.pos = file.getVector(section + ".Pos", block.pos);
    block.rotate = file.getRotation(section + ".Rotate", block.rotate);
    scene.blocks.push_back(std::move(block));
  }
  for (int n = 1;; ++n) {
    const std::string section = "Monster" + std::to_string(n);
    if (!file.hasSection(section)) break;
    MonsterDesc monster;
    monster.model = file.getString(section + ".MDLmodel", "error");
    monster.sightRange = file.getInt(section + ".Dalnozor", monster.sightRange);
    monster.pos = file.getVector(section + ".Pos", monster.pos);
    scene.monsters.push_back(std::move(monster));
  }
  scene.floorModel = file.getString("floor_model", scene.floorModel);
  scene.cloudTexture = file.getString("cloud_texture", scene.cloudTexture);
  return scene;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
  const auto bytes = platform::readFileBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

} // namespace nibbla
