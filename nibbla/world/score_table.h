#pragma once
// The best-scores table: lines of four TAB-separated fields (date, name,
// count, score) inside the record envelope, each ended by a line feed.
// Records come highest score first; among equal scores the later one in the
// file comes first, and a new entry comes before the older equal ones. The
// file keeps at most ten lines per name (and count), best first.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/world/record_file.h"

namespace nibbla {

struct ScoreRecord {
  std::string date;
  std::string name;
  std::string count;
  int64_t score = 0;
  bool operator==(const ScoreRecord&) const = default;
};

// Lines with other than four fields are skipped; carriage returns are ignored.
std::vector<ScoreRecord> parseTable(std::string_view text);
// The text the table is written as, with the per-name limit applied.
std::string tableText(const std::vector<ScoreRecord>& records);

// The table on disk; empty when it is missing or damaged (said once).
std::vector<ScoreRecord> readTable(const std::filesystem::path& path, RecordFile& records);
// True when the score would enter the best ten: fewer than ten records, or
// one of the best ten below it.
bool qualifiesForTable(int64_t score, const std::vector<ScoreRecord>& records);
// Adds an entry dated "2000-Feb-21" with count "1" and writes the table.
// TAB, line feed and carriage return in the name become spaces, so a name
// can never split or merge lines.
bool addToTable(std::string name, int64_t score, const std::filesystem::path& path, RecordFile& records,
                std::string& error);

} // namespace nibbla
