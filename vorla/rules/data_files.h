#pragma once
// The files read at start-up: the configuration, the cell lookup map and the
// visible-cell lists. A missing, short or damaged file raises DataFileError
// naming the file and what is wrong; start-up reports it and stops.
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vorla/rules/game_context.h"

namespace vorla {

class DataFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

inline constexpr size_t kCellHitMapBytes = size_t{kHitMapWidth} * kHitMapHeight; // 866877
inline constexpr size_t kViewIndexBytes = size_t{ViewListTable::kColumns} * ViewListTable::kRows * 4;
inline constexpr size_t kViewListFileBytes =
    kViewIndexBytes + size_t{ViewListTable::kListCount} * ViewListTable::kListBytes; // 4234430

// Splits text into sequential fields: separated by commas or line ends,
// surrounding blanks trimmed, text fields optionally in double quotes.
std::vector<std::string> ReadSequentialFields(std::string_view text);

// Fills MusicLoopCount, BackdropCount and the weapon costs from the text of
// the configuration file; throws DataFileError naming `name`.
void ParseConfig(GameState& s, std::string_view text, const std::string& name);
void ParseCellHitMap(GameState& s, std::span<const std::byte> bytes, const std::string& name);
void ParseViewLists(GameState& s, std::span<const std::byte> bytes, const std::string& name);

// Fills in the default resolution and the layout offsets, then reads the
// cell hit map and the visible-cell lists for the resolution.
void OpenDataFiles(GameState& s, const std::filesystem::path& dataFolder);
// Reads the configuration file, then sets every player to the new-game
// defaults.
void ReadConfig(GameState& s, const std::filesystem::path& dataFolder);

// Reads a whole file; throws DataFileError when it cannot.
std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path);

} // namespace vorla
