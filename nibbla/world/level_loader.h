#pragma once
// Builds a level's objects from its two files: blocks, guns and posts, the
// floor, monsters, traps, the hero's start, and the three grids.
#include <filesystem>
#include <string>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

// "cfg/map<level>.lev" and "cfg/map<level>_block.lev".
std::string levelFileName(int level);
std::string blockFileName(int level);

// Loads level `level` from `dataFolder` into `game`, replacing the previous
// level's objects. Throws LevelFileError when the level file is missing or
// damaged (the message names it), MdlLoadError or XMeshLoadError when a
// model or mesh it names cannot be loaded; `game` then holds no level.
void loadLevel(GameState& game, WorldContext& context, const std::filesystem::path& dataFolder, int level);

// Empties every object list of the level.
void clearLevel(GameState& game);

} // namespace nibbla
