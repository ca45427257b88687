/*
 * Loads the game's data files into GameState and checks them on the way in, so that later lookups
 * can index by cell and list numbers without checking again. Each file is read whole and passed to
 * a parser that works on memory alone; problems are thrown as DataFileError with the file's name.
 * Text files go through one field splitter, which the computer player file uses too. The view list
 * index is compressed into runs while loading, and ListAt searches those runs. OpenDataFiles needs
 * the screen size settled first, because it decides the layout offsets and which view list file is
 * read.
 */
#include "vorla/rules/data_files.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/common/paths.h"
#include "vorla/rules/arithmetic.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

// Also drops a trailing carriage return, which lines ending in CR LF leave on their last field.
std::string_view Trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

// Field numbers count from 1, as in the messages. Blanks inside quotes, a leading plus sign, an
// empty field and a value beyond int32_t are all refused.
int32_t IntegerField(const std::vector<std::string>& fields, size_t number, const std::string& name) {
  if (number > fields.size())
    throw DataFileError(name + ": field " + std::to_string(number) + " is missing (the file has " +
                        std::to_string(fields.size()) + " fields)");
  const std::string& text = fields[number - 1];
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw DataFileError(name + ": field " + std::to_string(number) + " should be a whole number, not '" + text + "'");
  return value;
}

} // namespace

// Splits at commas and line ends alike, so records do not matter, only the order of fields. An
// empty field between two commas counts, but one after a comma that ends its line does not: "a,,b"
// gives three fields, while "a," followed by a line with "b" gives two.
std::vector<std::string> ReadSequentialFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < text.size()) {
    // Skip blank lines between records.
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string field;
    if (i < text.size() && text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      // An unclosed quote takes the rest of the text as its field.
      const size_t stop = close == std::string_view::npos ? text.size() : close;
      field = std::string(text.substr(i + 1, stop - i - 1));
      // Whatever stands between the closing quote and the next separator is dropped. Commas and
      // line breaks inside the quotes belong to the field.
      i = stop == text.size() ? stop : stop + 1;
      while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
    } else {
      start = i;
      while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
      field = std::string(Trim(text.substr(start, i - start)));
    }
    fields.push_back(std::move(field));
    if (i < text.size()) ++i; // the separator
  }
  return fields;
}

void ParseConfig(GameState& s, std::string_view text, const std::string& name) {
  const std::vector<std::string> fields = ReadSequentialFields(text);
  s.MusicLoopCount = IntegerField(fields, 2, name);
  s.BackdropCount = IntegerField(fields, 4, name);
  // The value is dropped, but the field must still be there and be a whole number.
  IntegerField(fields, 6, name); // the old edge-scroll speed; the speed is fixed
  for (int w = 1; w <= kWeaponCount; ++w) {
    // Weapon 1's cost is field 8, weapon 2's field 9 and so on.
    const int32_t cost = IntegerField(fields, static_cast<size_t>(7 + w), name);
    if (cost < 0) throw DataFileError(name + ": weapon " + std::to_string(w) + " has a negative cost");
    s.WeaponTable[static_cast<size_t>(w)].Cost = cost;
  }
  if (s.MusicLoopCount < 0 || s.BackdropCount < 0)
    throw DataFileError(name + ": the music loop and backdrop counts must not be negative");
}

void ParseCellHitMap(GameState& s, std::span<const std::byte> bytes, const std::string& name) {
  if (bytes.size() != kCellHitMapBytes)
    throw DataFileError(name + ": expected " + std::to_string(kCellHitMapBytes) + " bytes, found " +
                        std::to_string(bytes.size()));
  s.CellHitMap.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto cell = static_cast<uint8_t>(bytes[i]);
    // 0 is accepted as well as the cell numbers 1..225.
    if (cell > kCellCount)
      throw DataFileError(name + ": byte " + std::to_string(i) + " names cell " + std::to_string(cell) +
                          ", beyond the 225 cells");
    s.CellHitMap[i] = cell;
  }
}

// Returns -1 for a position outside the table, or while no complete table is loaded.
int ViewListTable::ListAt(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows || RowStarts.size() != size_t{kRows} + 1) return -1;
  const auto first = Runs.begin() + RowStarts[static_cast<size_t>(row)];
  const auto last = Runs.begin() + RowStarts[static_cast<size_t>(row) + 1];
  // The last run that starts at or before the column.
  const auto after = std::upper_bound(first, last, column, [](int c, const Run& run) { return c < run.column; });
  // With runs starting at columns 0 and 3, column 2 finds the second run as the first one beyond
  // it and takes the one before, the run from 0.
  return after == first ? -1 : (after - 1)->list;
}

void ParseViewLists(GameState& s, std::span<const std::byte> bytes, const std::string& name) {
  if (bytes.size() != kViewListFileBytes)
    throw DataFileError(name + ": expected " + std::to_string(kViewListFileBytes) + " bytes, found " +
                        std::to_string(bytes.size()));
  ViewListTable& t = s.ViewLists;
  t.Runs.clear();
  t.RowStarts.clear();
  const auto* index = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t i = 0; i < kViewIndexBytes / 4; ++i) {
    const uint8_t* p = index + i * 4;
    // Built byte by byte, lowest first, so the result does not depend on the machine's byte order.
    // A set top bit gives a negative number, which the check below refuses.
    const int32_t list = static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                              uint32_t{p[3]} << 24);
    if (list < 0 || list >= t.kListCount)
      throw DataFileError(name + ": scroll position " + std::to_string(i) + " names list " + std::to_string(list) +
                          ", outside 0.." + std::to_string(t.kListCount - 1));
    const auto column = static_cast<uint16_t>(i % t.kColumns);
    if (column == 0) t.RowStarts.push_back(static_cast<uint32_t>(t.Runs.size()));
    // A new run starts where the list changes and at each row's first column, so no run crosses
    // rows. Lists 4 4 4 9 9 in a row become two runs, at columns 0 and 3.
    if (column == 0 || t.Runs.back().list != list) t.Runs.push_back({column, static_cast<uint16_t>(list)});
  }
  // One closing entry past the last row, so that ListAt can read any row's end from the next row's
  // start.
  t.RowStarts.push_back(static_cast<uint32_t>(t.Runs.size()));
  t.Runs.shrink_to_fit();
  t.Lists.resize(bytes.size() - kViewIndexBytes);
  std::memcpy(t.Lists.data(), bytes.data() + kViewIndexBytes, t.Lists.size());
  for (int list = 0; list < t.kListCount; ++list) {
    const size_t base = static_cast<size_t>(list) * t.kListBytes;
    // A list's first byte is its length; the cell numbers follow from offset 1.
    const int n = t.Lists[base];
    if (n > kCellCount)
      throw DataFileError(name + ": list " + std::to_string(list) + " claims " + std::to_string(n) + " cells");
    for (int k = 1; k <= n; ++k) {
      const int cell = t.Lists[base + static_cast<size_t>(k)];
      if (cell < 1 || cell > kCellCount)
        throw DataFileError(name + ": list " + std::to_string(list) + " names cell " + std::to_string(cell));
    }
  }
}

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path) {
  auto bytes = platform::readFileBytes(path);
  if (!bytes) throw DataFileError(path.string() + ": cannot be read (missing or unreadable)");
  // The optional's content is not a local variable, so without the move the whole buffer would be
  // copied.
  return std::move(*bytes);
}

void OpenDataFiles(GameState& s, const std::filesystem::path& dataFolder) {
  if (s.ScreenWidth == 0) {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
  }
  // Half of what the screen has beyond 800 by 600: 1024 by 768 gives offsets of 112 and 84.
  s.LayoutOffsetX = RoundHalfEven((s.ScreenWidth - 800) / 2.0);
  s.LayoutOffsetY = RoundHalfEven((s.ScreenHeight - 600) / 2.0);
  const auto hitMap = dataFolder / "data/Data1.vrl";
  ParseCellHitMap(s, ReadWholeFile(hitMap), hitMap.string());
  // Any width other than 1024 reads the 800 file.
  const auto lists = dataFolder / (s.ScreenWidth == 1024 ? "data/HexCode1024.vrl" : "data/HexCode800.vrl");
  ParseViewLists(s, ReadWholeFile(lists), lists.string());
}

void ReadConfig(GameState& s, const std::filesystem::path& dataFolder) {
  const auto path = dataFolder / "Config.vrl";
  const std::vector<std::byte> bytes = ReadWholeFile(path);
  ParseConfig(s, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path.string());
  // Reached only after the file parsed, so a bad one throws before the players are reset.
  s.CurrentPlayer = 0;
  s.SelectedBoard = 0;
  for (int p = 1; p <= kMaxPlayers; ++p) ResetPlayer(s, p);
  FillWeaponTexts(s);
}

} // namespace vorla
