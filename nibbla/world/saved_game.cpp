/*
 * Turns the game state into a flat text of TAB-ended fields and back. Saving passes savedGameText
 * to RecordFile::write; loading parses what RecordFile::read returns into a separate SavedGame,
 * which restoreSavedGame copies into the game only after all checks have passed. The fields carry
 * no names, so writer and parser must agree on their order. SavedGameError ends in readSavedGame,
 * which reports it and returns nothing.
 */
#include "nibbla/world/saved_game.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace nibbla {
namespace {

// Fields of one active bonus: kind, icon, remaining, icon size.
constexpr size_t kBonusFields = 4;
constexpr float kIconSize = 30.0f;

void appendInt(std::string& text, int value) {
  text += std::to_string(value);
  text += '\t';
}

void appendFloat(std::string& text, float value) {
  // A finite float needs at most 47 characters here (sign, 39 digits, point, 6 decimals), so the
  // buffer also holds the terminator; 2.5 becomes 2.500000.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
  text += digits;
  text += '\t';
}

// Whole points; a score beyond the int range is stored as its end.
int truncatedScore(float score) {
  // Written as a negated > so that NaN, which fails every ordered comparison, also ends here and
  // does not reach the cast.
  if (!(score > static_cast<float>(INT_MIN))) return INT_MIN;
  // INT_MAX has no exact float and rounds up to 2147483648, so >= stops the first value the cast
  // below could not represent.
  if (score >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(score);
}

} // namespace

std::string savedGameText(const GameState& game, const GameOptions& options) {
  std::string text;
  appendInt(text, game.level);
  appendInt(text, game.lives);
  appendInt(text, truncatedScore(game.score));
  appendInt(text, truncatedScore(game.shownScore));
  appendInt(text, options.difficulty);
  appendInt(text, static_cast<int>(game.activeBonuses.size()));
  for (const ActiveBonus& bonus : game.activeBonuses) {
    appendInt(text, bonus.kind);
    text += bonus.icon;
    text += '\t';
    appendFloat(text, bonus.remaining);
    appendFloat(text, kIconSize);
  }
  return text;
}

SavedGame parseSavedGame(std::string_view text, int lastLevel) {
  RecordFieldReader fields(text);
  SavedGame saved;
  saved.level = fields.readInt(0);
  saved.lives = fields.readInt(0);
  saved.score = fields.readInt(0);
  saved.shownScore = fields.readInt(0);
  saved.difficulty = fields.readInt(0);
  const int count = fields.readInt(0);
  // Tested before the ranges, so a short text is reported as cut short and not by whatever value
  // its missing fields were given.
  if (fields.pastEnd()) throw SavedGameError("cut short before the bonus count");
  if (saved.level < 1 || saved.level > lastLevel)
    throw SavedGameError("level " + std::to_string(saved.level) + " is not 1.." + std::to_string(lastLevel));
  if (saved.lives < 0) throw SavedGameError("negative lives");
  if (saved.score < 0 || saved.shownScore < 0) throw SavedGameError("negative score");
  if (saved.difficulty < 1 || saved.difficulty > 3)
    throw SavedGameError("difficulty " + std::to_string(saved.difficulty) + " is not 1..3");
  // Each bonus takes at least its four TABs, so a count the rest of the text
  // cannot hold is refused before anything is allocated for it.
  if (count < 0 || static_cast<size_t>(count) > fields.remaining() / kBonusFields)
    throw SavedGameError("bonus count " + std::to_string(count) + " does not fit the file");
  saved.bonuses.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ActiveBonus bonus;
    bonus.kind = fields.readInt(0);
    bonus.icon = fields.readText();
    bonus.remaining = fields.readFloat(0);
    (void)fields.readFloat(kIconSize); // icons are always drawn at 30 units
    if (fields.pastEnd()) throw SavedGameError("cut short in bonus " + std::to_string(i + 1));
    if (bonus.kind < kSuperSpeed || bonus.kind > kFourSides)
      throw SavedGameError("unknown bonus kind " + std::to_string(bonus.kind));
    // NaN and positive infinity need the isfinite test: neither is below 0, so the second test
    // alone would let them through.
    if (!std::isfinite(bonus.remaining) || bonus.remaining < 0)
      throw SavedGameError("bonus " + std::to_string(i + 1) + " has no usable remaining time");
    saved.bonuses.push_back(std::move(bonus));
  }
  return saved;
}

bool saveGame(GameState& game, const GameOptions& options, const std::filesystem::path& path, RecordFile& records,
              std::string& error) {
  // Started before the write, so the message runs whether or not the file could be written.
  game.countdown(kSaveMessage).start(1.0f, 0.0f);
  return records.write(path, savedGameText(game, options), error);
}

std::optional<SavedGame> readSavedGame(const std::filesystem::path& path, RecordFile& records, int lastLevel) {
  const RecordText file = records.read(path);
  if (!file.found) return std::nullopt;
  constexpr std::string_view kRefused = "the saved game cannot be loaded";
  if (!file.ok()) {
    records.reportDamage(path, file.problem, kRefused);
    return std::nullopt;
  }
  // An intact record without text counts as no saved game and is not reported as damage.
  if (file.text.empty()) return std::nullopt;
  try {
    SavedGame saved = parseSavedGame(file.text, lastLevel);
    // Cleared only after the parse: an intact envelope around refused values still counts as
    // damage.
    records.clearDamage(path);
    return saved;
  } catch (const SavedGameError& error) {
    records.reportDamage(path, error.what(), kRefused);
    return std::nullopt;
  }
}

void restoreSavedGame(const SavedGame& saved, GameState& game, GameOptions& options) {
  game.level = saved.level;
  game.lives = saved.lives;
  game.score = static_cast<float>(saved.score);
  game.shownScore = static_cast<float>(saved.shownScore);
  // The lives saved already count the extra lives earned on the way: the
  // next one comes at the next multiple of 10000, not once per multiple
  // passed since 0.
  game.nextLifeScore = saved.score / 10000 * 10000;
  options.difficulty = saved.difficulty;
  // Bonuses active before the load go first, or they would stay in the list beside the saved ones.
  game.activeBonuses.clear();
  for (const ActiveBonus& bonus : saved.bonuses) addActiveBonus(game, bonus.kind, bonus.icon, bonus.remaining);
}

bool loadGame(const std::filesystem::path& path, RecordFile& records, GameState& game, GameOptions& options) {
  const std::optional<SavedGame> saved = readSavedGame(path, records, game.lastLevel);
  if (!saved) return false;
  restoreSavedGame(*saved, game, options);
  return true;
}

} // namespace nibbla
