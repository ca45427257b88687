/*
 * Turns the text of a level's files into plain data for the loader. The two parsers differ in
 * strictness: parseLevelGrid throws at the first missing or malformed number, while readBlockFile
 * fills gaps with defaults and simply stops at the first absent section. readTextFile reports an
 * unreadable file as an empty optional, leaving it to the caller to decide whether that is an
 * error.
 */
#include "nibbla/world/level_files.h"

#include <charconv>

#include "nibbla/world/text_tokens.h"
#include "platform/common/paths.h"

namespace nibbla {
namespace {

std::string fail(std::string_view name, const std::string& what) { return std::string(name) + ": " + what; }

} // namespace

LevelGrid parseLevelGrid(std::string_view text, std::string_view name) {
  LevelGrid grid{};
  TextTokens tokens(text);
  for (int i = 0; i < kLevelFileSide * kLevelFileSide; ++i) {
    const int row = i / kLevelFileSide, column = i % kLevelFileSide;
    std::optional<std::string_view> token = tokens.next();
    if (!token)
      throw LevelFileError(fail(name, "has " + std::to_string(i) + " numbers, a level needs " +
                                          std::to_string(kLevelFileSide * kLevelFileSide) + " (30 rows of 30)"));
    std::string_view digits = *token;
    // std::from_chars does not accept a leading plus, so it is removed, but only before a digit:
    // "+5" reads as 5, while "+-5" stays whole and is rejected.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] >= '0' && digits[1] <= '9') digits.remove_prefix(1);
    const std::string where = "row " + std::to_string(row) + ", column " + std::to_string(column);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range)
      throw LevelFileError(fail(name, where + ": " + std::string(token->substr(0, 20)) + " is too large for a cell code"));
    // Checking ptr catches trailing characters: for "12a" the conversion succeeds but stops at the
    // "a".
    if (ec != std::errc() || ptr != digits.data() + digits.size())
      throw LevelFileError(fail(name, where + ": \"" + std::string(token->substr(0, 20)) + "\" is not an integer"));
    grid[row][column] = value;
  }
  return grid;
}

LevelScene readBlockFile(const PropertyFile& file) {
  LevelScene scene;
  // Numbering starts at 1 and must have no gaps, so description n always sits at index n - 1.
  // Sections 1, 2 and 4 give two blocks.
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
