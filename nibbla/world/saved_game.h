#pragma once
// The saved game: the state after a completed level, as TAB-ended fields
// inside the record envelope:
//
//   level  lives  score  shown score  difficulty  N  then N times:
//   kind  icon texture  remaining seconds  icon size (30)
//
// Scores are stored truncated to whole points. Loading refuses a damaged
// file, and one whose values the game could not have written, as a whole:
// the game is left as it was.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/world/bonus_item.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/record_file.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

struct SavedGame {
  int level = 0; // the level completed; play goes on with the next one
  int lives = 0;
  int score = 0;
  int shownScore = 0;
  int difficulty = 1;
  std::vector<ActiveBonus> bonuses;
};

// A saved-game text the game cannot have written; what() says why.
struct SavedGameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string savedGameText(const GameState& game, const GameOptions& options);
// The saved game in `text`. Throws SavedGameError for a field missing, a
// level outside 1..lastLevel, negative lives or score, a difficulty outside
// 1..3, more bonuses than the text can hold, a bonus kind the game does not
// know, or a remaining time that is negative or not a number.
SavedGame parseSavedGame(std::string_view text, int lastLevel);

// Starts the "Level Saving ..." message and writes the file.
bool saveGame(GameState& game, const GameOptions& options, const std::filesystem::path& path, RecordFile& records,
              std::string& error);
// The saved game on disk, or nothing when there is none or it is damaged
// (said once on the record file's message stream).
std::optional<SavedGame> readSavedGame(const std::filesystem::path& path, RecordFile& records, int lastLevel);
// Puts a saved game into the state: level, lives, scores, the active bonuses
// and the difficulty. The level itself is loaded by the caller (the next
// reload moves on to level + 1), which also stores the changed options.
void restoreSavedGame(const SavedGame& saved, GameState& game, GameOptions& options);
// readSavedGame then restoreSavedGame; false (nothing changed) without a
// usable saved game.
bool loadGame(const std::filesystem::path& path, RecordFile& records, GameState& game, GameOptions& options);

} // namespace nibbla
