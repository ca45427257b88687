// The computer player file: four blocks, one per personality 2..5, each of
// a name, the draw ranges of placement styles 2..5, a label, the draw
// ranges of weapons 7 down to 1, a label and the weapons' thresholds.
#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/paths.h"
#include "vorla/rules/computer_player.h"
#include "vorla/rules/data_files.h"

namespace vorla {
namespace {

// Draws are 1..100; the styles' ranges are kept as bytes.
constexpr int64_t kByteMax = 255;
// Together with kLongMin this is the int32_t range, so the narrowing cast in Integer cannot lose a
// value.
constexpr int64_t kLongMax = 2147483647;
constexpr int64_t kLongMin = -2147483647 - 1;

// Personality 1's weapon table, also the safe default of 2..5.
struct DefaultRow {
  int32_t weapon, low, high, threshold;
};
// The ranges cover 1..100 without gaps or overlaps, so each draw finds a weapon: 38 gives weapon 2
// with threshold 200. The rows repeat kNormalWeapons in computer_weapon.cpp and must be changed
// together with it.
constexpr DefaultRow kDefaultWeapons[] = {
    {7, 1, 15, 45},    {6, 16, 20, 125}, {5, 21, 25, 125}, {4, 26, 30, 250},
    {3, 31, 35, 300}, {2, 36, 40, 200}, {1, 41, 100, 300},
};

void SetDefaults(GameState& s) {
  for (size_t p = 2; p <= 5; ++p) {
    s.PersonalityNames[p].clear();
    // Draws start at 1, so 0..0 never matches and PrepareComputerTurn leaves AiMode alone.
    for (auto& range : s.ModeRanges[p]) range = {0, 0};
    s.WeaponRanges[p] = {};
    s.WeaponThresholds[p] = {};
    for (const DefaultRow& row : kDefaultWeapons) {
      s.WeaponRanges[p][static_cast<size_t>(row.weapon)] = {row.low, row.high};
      s.WeaponThresholds[p][static_cast<size_t>(row.weapon)] = row.threshold;
    }
  }
}

// Walks the file's fields in order; every failure names the file, the
// field number and what the field is for.
class FieldCursor {
public:
  // The whole text is split into owned strings here, so the cursor does not depend on the caller's
  // buffer afterwards.
  FieldCursor(std::string_view text, std::string_view fileName)
      : m_fields(ReadSequentialFields(text)), m_fileName(fileName) {}

  std::string Text(int personality, const std::string& what) { return Next(personality, what); }

  // Takes the next field and accepts it only if all of it is a number within lo..hi, both ends
  // included. The bounds passed in must fit int32_t.
  int32_t Integer(int personality, const std::string& what, int64_t lo, int64_t hi) {
    const std::string field = Next(personality, what);
    int64_t value = 0;
    // std::from_chars reads a minus sign but not a plus sign, so a leading plus is stepped over.
    const char* first = field.data() + (!field.empty() && field[0] == '+' ? 1 : 0);
    const char* last = field.data() + field.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing characters, as in 12x. A number too big even for int64_t also
    // ends here, not at the range check.
    if (field.empty() || error != std::errc() || end != last)
      Fail(personality, what, "'" + field + "' is not a whole number");
    if (value < lo || value > hi)
      Fail(personality, what, field + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int32_t>(value);
  }

private:
  // Hands out each field once, in file order. Fields left over after the last request go
  // unnoticed.
  std::string Next(int personality, const std::string& what) {
    if (m_next >= m_fields.size())
      Fail(personality, what, "missing (the file has only " + std::to_string(m_fields.size()) + " fields)");
    return m_fields[m_next++];
  }
  [[noreturn]] void Fail(int personality, const std::string& what, const std::string& problem) const {
    throw std::runtime_error(m_fileName + ": field " + std::to_string(m_next + 1) + " (personality " +
                             std::to_string(personality) + " " + what + "): " + problem);
  }

  std::vector<std::string> m_fields;
  std::string m_fileName;
  size_t m_next = 0;
};

} // namespace

// With seven weapons a personality takes 32 fields: the name, 8 style bounds, a label, 14 weapon
// bounds, a label and 7 thresholds. Personality 3 therefore starts at field 33, and one field too
// many or too few shifts everything behind it.
void ParseComputerPlayers(GameState& s, std::string_view text, std::string_view fileName) {
  // Parsed into a copy first, so a damaged file changes nothing.
  struct {
    decltype(s.PersonalityNames) PersonalityNames{};
    decltype(s.ModeRanges) ModeRanges{};
    decltype(s.WeaponRanges) WeaponRanges{};
    decltype(s.WeaponThresholds) WeaponThresholds{};
  } parsed;
  FieldCursor fields(text, fileName);
  for (int p = 2; p <= 5; ++p) {
    const size_t pi = static_cast<size_t>(p);
    parsed.PersonalityNames[pi] = fields.Text(p, "name");
    for (int mode = 2; mode <= 5; ++mode) {
      auto& range = parsed.ModeRanges[pi][static_cast<size_t>(mode)];
      range[0] = fields.Integer(p, "mode " + std::to_string(mode) + " low", 0, kByteMax);
      range[1] = fields.Integer(p, "mode " + std::to_string(mode) + " high", 0, kByteMax);
    }
    // The label's text is not used, but it must be read to keep the cursor in step.
    fields.Text(p, "weapon ranges label");
    // The file lists weapons from the highest down, while the tables are indexed by weapon number.
    for (int w = kWeaponCount; w >= 1; --w) {
      auto& range = parsed.WeaponRanges[pi][static_cast<size_t>(w)];
      range[0] = fields.Integer(p, "weapon " + std::to_string(w) + " low", kLongMin, kLongMax);
      range[1] = fields.Integer(p, "weapon " + std::to_string(w) + " high", kLongMin, kLongMax);
    }
    fields.Text(p, "thresholds label");
    for (int w = kWeaponCount; w >= 1; --w)
      parsed.WeaponThresholds[pi][static_cast<size_t>(w)] =
          fields.Integer(p, "weapon " + std::to_string(w) + " threshold", kLongMin, kLongMax);
  }
  // Reached only when all four blocks parsed. Entries 0 and 1 are left as they are.
  for (size_t p = 2; p <= 5; ++p) {
    s.PersonalityNames[p] = parsed.PersonalityNames[p];
    s.ModeRanges[p] = parsed.ModeRanges[p];
    s.WeaponRanges[p] = parsed.WeaponRanges[p];
    s.WeaponThresholds[p] = parsed.WeaponThresholds[p];
  }
}

void ReadComputerPlayers(GameState& s, const std::filesystem::path& file) {
  // The defaults go in before anything can fail; since the parser writes only on success, they
  // survive a bad file whole.
  SetDefaults(s);
  try {
    const auto bytes = platform::readFileBytes(file);
    // Thrown inside the try so that an unreadable file takes the same way out as a damaged one.
    if (!bytes) throw std::runtime_error(file.string() + ": cannot be read");
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    ParseComputerPlayers(s, text, file.string());
  } catch (const std::runtime_error& e) {
    // The game stays playable: personalities 2..5 play like "Normal".
    std::cerr << e.what() << "; computer personalities 2..5 use the built-in defaults\n";
  }
}

} // namespace vorla
