// Feeds arbitrary text to the saved-game reader; a text it accepts must
// restore into a game record and be written back to the same text's values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nibbla/world/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nibbla::SavedGame saved;
  try {
    saved = nibbla::parseSavedGame(std::string_view(reinterpret_cast<const char*>(data), size), 30);
  } catch (const nibbla::SavedGameError&) {
    return 0;
  }
  nibbla::GameState game;
  nibbla::GameOptions options;
  nibbla::restoreSavedGame(saved, game, options);
  const nibbla::SavedGame again = nibbla::parseSavedGame(nibbla::savedGameText(game, options), 30);
  if (again.level != saved.level || again.bonuses.size() != saved.bonuses.size()) __builtin_trap();
  return 0;
}
