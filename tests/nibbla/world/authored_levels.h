#pragma once
// The 30 authored levels as the build copied them into the data folder,
// read with the game's own readers; shared by the level check and the
// level contact sheet.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "nibbla/world/level_files.h"

namespace nibbla::test {

inline constexpr int kLevelCount = 30;

inline std::filesystem::path nibblaData() { return std::filesystem::path(GAMES_DATA_DIR) / "nibbla"; }

struct AuthoredLevel {
  LevelGrid grid{};
  LevelScene scene;
  std::string blockFileError; // empty when the block file parsed whole
};

// Throws LevelFileError naming the file when either file is missing or the
// layout is damaged.
inline AuthoredLevel loadAuthoredLevel(int level) {
  const std::string base = "cfg/map" + std::to_string(level);
  const auto read = [&](const std::string& name) {
    std::optional<std::string> text = readTextFile(nibblaData() / name);
    if (!text) throw LevelFileError(name + ": cannot be read");
    return *text;
  };
  AuthoredLevel out;
  out.grid = parseLevelGrid(read(base + ".lev"), base + ".lev");
  const PropertyFile blocks = PropertyFile::parse(read(base + "_block.lev"), base + "_block.lev");
  out.blockFileError = blocks.error();
  out.scene = readBlockFile(blocks);
  return out;
}

// Cell centres one step away in the order down, up, right, left (rows +x).
inline constexpr std::array<std::array<int, 2>, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The direction a gun of `code` fires in at the start: kinds 1..4 fixed,
// the others +z (increasing columns).
inline std::array<int, 2> gunFiringStep(int code) {
  switch (code - 600) {
  case 1: return {-1, 0};
  case 3: return {1, 0};
  case 4: return {0, -1};
  default: return {0, 1};
  }
}

} // namespace nibbla::test
