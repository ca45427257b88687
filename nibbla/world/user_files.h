#pragma once
// Where the game keeps the player's files: $XDG_DATA_HOME/nibbla/ (by
// default ~/.local/share/nibbla/). The folder appears with the first write.
#include <filesystem>

namespace nibbla {

struct UserFiles {
  std::filesystem::path options; // options.dat
  std::filesystem::path save;    // save.dat
  std::filesystem::path table;   // table.dat
};

UserFiles userFiles();

} // namespace nibbla
