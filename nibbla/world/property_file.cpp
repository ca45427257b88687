/*
 * Turns block-file text into a flat, sorted map from dotted key to raw value text, and converts a
 * value only when a getter asks for it. parse strips the comments into one long line, then a
 * Parser walks it once, moving a cursor forward and growing or shrinking a key prefix as blocks
 * open and close. Values keep their delimiters in the map, so a malformed number does not stop the
 * parse; it shows up in the getter that reads it. The getters share find for the lookup, and the
 * vector and rotation getters share numbers for the conversion.
 */
#include "nibbla/world/property_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "nibbla/world/text_tokens.h"

namespace nibbla {
namespace {

// Every line cut at its first "//", the pieces joined with one space.
std::string stripComments(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The search pays no heed to quotes, so a "//" inside a quoted value cuts the line there too.
    if (const size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    // The space stands in for the line break: without it "a = 1" followed by "b = 2" would join as
    // "a = 1b = 2" and the bare word would swallow the next name.
    if (start > 0) joined += ' ';
    joined += line;
    start = end + 1;
  }
  return joined;
}

// A short, printable form of a name for messages.
std::string quoted(std::string_view name) {
  constexpr size_t kShown = 40;
  std::string out(1, '"');
  out.append(name.substr(0, kShown));
  out.append(name.size() > kShown ? "...\"" : "\"");
  return out;
}

// "a.b." -> "a.", "a." -> "": the last name and its dot go.
void closeBlock(std::string& prefix) {
  // A "}" with no block open arrives here with an empty prefix and changes nothing.
  if (prefix.empty()) return;
  prefix.pop_back();
  const size_t dot = prefix.rfind('.');
  prefix.resize(dot == std::string::npos ? 0 : dot + 1);
}

// Keeps only a view of the text and a reference to the map, so both must outlive it.
class Parser {
public:
  Parser(std::string_view text, std::map<std::string, std::string, std::less<>>& values)
      : m_text(text), m_values(values) {}

  // Returns the error text, empty when the whole text was read.
  std::string run() {
    while (true) {
      skipSpace();
      if (m_pos >= m_text.size()) return {};
      if (m_text[m_pos] == '}') {
        closeBlock(m_prefix);
        if (m_depth > 0) --m_depth;
        ++m_pos;
        continue;
      }
      if (std::string error = entry(); !error.empty()) return error;
    }
  }

private:
  void skipSpace() {
    while (m_pos < m_text.size() && isTextSpace(m_text[m_pos])) ++m_pos;
  }

  // Reads one name, its "=" and its value. The cursor starts on a character that is neither space
  // nor "}", and a successful entry has passed at least the "=", so the loop in run always
  // advances.
  std::string entry() {
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !isTextSpace(m_text[m_pos]) && m_text[m_pos] != '=') ++m_pos;
    const std::string key = m_prefix + std::string(m_text.substr(start, m_pos - start));
    skipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != '=') return "entry " + quoted(key) + " is not followed by \"=\"";
    // The limit applies to the full dotted key, enclosing block names included.
    if (key.size() > PropertyFile::kMaxKeyLength)
      return "key " + quoted(key) + " is longer than " + std::to_string(PropertyFile::kMaxKeyLength) + " characters";
    while (m_pos < m_text.size() && (m_text[m_pos] == '=' || isTextSpace(m_text[m_pos]))) ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '{') return blockOrList(key);
    if (m_pos < m_text.size() && (m_text[m_pos] == '[' || m_text[m_pos] == '"')) {
      const char close = m_text[m_pos] == '[' ? ']' : '"';
      // The first closing character ends the value: groups do not nest and quotes have no escape.
      const size_t end = m_text.find(close, m_pos + 1);
      if (end == std::string_view::npos)
        return "value of " + quoted(key) + " has no closing '" + std::string(1, close) + "'";
      store(key, m_text.substr(m_pos, end + 1 - m_pos));
      m_pos = end + 1;
      return {};
    }
    // The word stops before a "}" without consuming it, so in "{ a = 1}" run still sees the brace
    // and closes the block. The word may be empty, as in "a = }".
    const size_t valueStart = m_pos;
    while (m_pos < m_text.size() && !isTextSpace(m_text[m_pos]) && m_text[m_pos] != '}') ++m_pos;
    store(key, m_text.substr(valueStart, m_pos - valueStart));
    return {};
  }

  // At the "{" after a name: "{ [" starts a list, anything else a block.
  std::string blockOrList(const std::string& key) {
    ++m_pos;
    skipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != '[') {
      // m_depth counts the blocks already open, so the 32nd nested block is accepted and the 33rd
      // refused.
      if (m_depth >= PropertyFile::kMaxDepth)
        return "block " + quoted(key) + " is nested deeper than " + std::to_string(PropertyFile::kMaxDepth);
      // The key already carries the outer prefix: "Pos" inside "Block1" is then read as
      // "Block1.Pos". An empty "{ }" also comes this way and stores nothing.
      m_prefix = key + ".";
      ++m_depth;
      return {};
    }
    // Only the bracketed groups are copied; whatever stands between them is dropped, so "{ [1 2],
    // [3 4] }" is stored as "{[1 2][3 4]}".
    std::string list = "{";
    while (true) {
      while (m_pos < m_text.size() && m_text[m_pos] != '[' && m_text[m_pos] != '}') ++m_pos;
      if (m_pos >= m_text.size()) return "list " + quoted(key) + " has no closing '}'";
      if (m_text[m_pos] == '}') break;
      const size_t end = m_text.find(']', m_pos);
      if (end == std::string_view::npos) return "list " + quoted(key) + " has a group with no closing ']'";
      list += m_text.substr(m_pos, end + 1 - m_pos);
      m_pos = end + 1;
    }
    // Step over the list's own "}"; left in place, run would take it for the end of the enclosing
    // block and shorten the prefix.
    ++m_pos;
    list += '}';
    store(key, list);
    return {};
  }

  void store(const std::string& key, std::string_view value) { m_values.insert_or_assign(key, std::string(value)); }

  std::string_view m_text;
  std::map<std::string, std::string, std::less<>>& m_values;
  // Either empty or ending in a dot, which closeBlock relies on when it drops the last character.
  std::string m_prefix;
  int m_depth = 0;
  size_t m_pos = 0;
};

// The value without its delimiters, split at spaces, each piece read as a
// decimal number from its start (no digits reads 0). Empty when a piece is
// out of range or not finite.
std::vector<float> numbers(std::string_view value) {
  std::vector<float> out;
  if (value.size() < 2) return out;
  value = value.substr(1, value.size() - 2);
  size_t pos = 0;
  while (pos < value.size()) {
    while (pos < value.size() && value[pos] == ' ') ++pos;
    if (pos >= value.size()) break;
    size_t end = value.find(' ', pos);
    if (end == std::string_view::npos) end = value.size();
    std::string_view piece = value.substr(pos, end - pos);
    pos = end;
    while (!piece.empty() && isTextSpace(piece.front())) piece.remove_prefix(1);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    float number = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // from_chars reads "inf" and "nan" successfully, hence the separate finite test. The empty
    // result fails the callers' count check and so becomes their fallback.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(number))) return {};
    out.push_back(ec == std::errc() ? number : 0.0f);
  }
  return out;
}

} // namespace

PropertyFile PropertyFile::parse(std::string_view text, std::string_view name) {
  PropertyFile file;
  // Needs a name of its own: the Parser holds a view into this string while it runs.
  const std::string joined = stripComments(text);
  if (std::string error = Parser(joined, file.m_values).run(); !error.empty())
    file.m_error = std::string(name) + ": " + error;
  return file;
}

const std::string* PropertyFile::find(const std::string& key) const {
  const auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

std::string PropertyFile::getString(const std::string& key, const std::string& fallback) const {
  const std::string* value = find(key);
  if (!value) return fallback;
  // A value under two characters has no pair of delimiters to remove, and the subtraction would
  // wrap below zero.
  return value->size() < 2 ? std::string() : value->substr(1, value->size() - 2);
}

int PropertyFile::getInt(const std::string& key, int fallback) const {
  const std::string* value = find(key);
  if (!value) return fallback;
  // The clamp comes before the narrowing, so a large value saturates instead of wrapping.
  return static_cast<int>(std::clamp<long long>(decimalValue(*value), INT_MIN, INT_MAX));
}

glm::vec3 PropertyFile::getVector(const std::string& key, glm::vec3 fallback) const {
  const std::string* value = find(key);
  if (!value) return fallback;
  const std::vector<float> n = numbers(*value);
  return n.size() == 3 ? glm::vec3(n[0], n[1], n[2]) : fallback;
}

glm::vec4 PropertyFile::getRotation(const std::string& key, glm::vec4 fallback) const {
  const std::string* value = find(key);
  if (!value) return fallback;
  const std::vector<float> n = numbers(*value);
  return n.size() == 4 ? glm::vec4(n[0], n[1], n[2], n[3]) : fallback;
}

bool PropertyFile::hasSection(const std::string& name) const {
  const std::string prefix = name + ".";
  // Keys are sorted, so if one starts with the prefix, the first key not less than it does. The
  // dot keeps "Block1" from matching "Block10.Pos".
  const auto it = m_values.lower_bound(prefix);
  return it != m_values.end() && it->first.starts_with(prefix);
}

} // namespace nibbla
