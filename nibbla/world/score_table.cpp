/*
 * Parses, ranks and writes the best-scores table. addToTable reads the whole table, inserts one
 * entry at its rank and writes everything back, with tableText dropping the surplus lines.
 * parseTable returns its records highest first; tableText, qualifiesForTable and the insertion in
 * addToTable rely on that order and do not sort again.
 */
#include "nibbla/world/score_table.h"

#include <algorithm>
#include <map>
#include <utility>

#include "nibbla/world/text_tokens.h"

namespace nibbla {
namespace {

constexpr size_t kShownRecords = 10;
constexpr int kLinesPerName = 10;

// Records in file order -> highest first, equal scores in reverse order.
void sortHighestFirst(std::vector<ScoreRecord>& records) {
  // Ascending and stable, then reversed, which also flips equal scores: A 50, B 70, C 50 becomes
  // A, C, B and then B, C, A.
  std::stable_sort(records.begin(), records.end(),
                   [](const ScoreRecord& a, const ScoreRecord& b) { return a.score < b.score; });
  std::reverse(records.begin(), records.end());
}

std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

} // namespace

std::vector<ScoreRecord> parseTable(std::string_view text) {
  std::vector<ScoreRecord> records;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line.clear();
    for (const char c : text.substr(start, end - start))
      if (c != '\r') line += c;
    start = end + 1;
    // Exactly three TABs guarantee that fields[0] to fields[3] exist below.
    if (std::count(line.begin(), line.end(), '\t') != 3) continue;
    const std::vector<std::string_view> fields = splitTabs(line);
    records.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                       decimalValue(fields[3])});
  }
  sortHighestFirst(records);
  return records;
}

std::string tableText(const std::vector<ScoreRecord>& records) {
  std::map<std::pair<std::string_view, std::string_view>, int> seen;
  std::string text;
  for (const ScoreRecord& record : records) {
    // Counts lines per pair of name and count; as the best come first, the eleventh and later ones
    // dropped here are the lowest.
    if (++seen[{record.name, record.count}] > kLinesPerName) continue;
    text += record.date + '\t' + record.name + '\t' + record.count + '\t' + std::to_string(record.score) + '\n';
  }
  return text;
}

std::vector<ScoreRecord> readTable(const std::filesystem::path& path, RecordFile& records) {
  const RecordText file = records.read(path);
  if (!file.found) return {};
  if (!file.ok()) {
    records.reportDamage(path, file.problem, "showing an empty table until a new score is entered");
    return {};
  }
  records.clearDamage(path);
  return parseTable(file.text);
}

bool qualifiesForTable(int64_t score, const std::vector<ScoreRecord>& records) {
  if (records.size() < kShownRecords) return true;
  // An equal score does not qualify: against ten records of 500, 500 fails and 501 passes.
  return std::any_of(records.begin(), records.begin() + kShownRecords,
                     [score](const ScoreRecord& record) { return record.score < score; });
}

bool addToTable(std::string name, int64_t score, const std::filesystem::path& path, RecordFile& records,
                std::string& error) {
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  // A missing or damaged table comes back empty, so the write below then holds the new entry
  // alone.
  std::vector<ScoreRecord> table = readTable(path, records);
  // Before the older equal scores: the new entry is met first from the top.
  const auto at = std::find_if(table.begin(), table.end(), [score](const ScoreRecord& r) { return r.score <= score; });
  // With 90, 70, 70, 50 a new 70 goes in at index 1; a score below all others goes to the end.
  table.insert(at, {"2000-Feb-21", std::move(name), "1", score});
  return records.write(path, tableText(table), error);
}

} // namespace nibbla
