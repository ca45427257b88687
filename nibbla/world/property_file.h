#pragma once
// The name = value text format of the block files.
//
//   // a comment runs to the end of its line
//   floor_model = "floor2.x"
//   Block1 = {
//     Xmodel = "wall1.x"          stored as "Block1.Xmodel"
//     Pos = [0 0 0]
//   }
//   Path = { [1 2] [3 4] }        a list: stored as "{[1 2][3 4]}"
//
// Lines are cut at "//" and joined with one space, so an entry may span
// lines. A value is a bracketed group "[...]", a quoted text "..." (both
// kept with their delimiters) or a bare word ending at white space or "}".
// Storing a key again replaces its value. Parsing stops at the first error
// (a name without "=", an unclosed bracket, quote or list) and keeps every
// entry stored before it.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

namespace nibbla {

class PropertyFile {
public:
  // Blocks nested deeper than this, or keys longer than kMaxKeyLength, end
  // the parse with an error: without the limits a hostile file of nested
  // blocks would store keys whose total size grows with the square of its own.
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxKeyLength = 128;

  // `name` only labels the error message.
  static PropertyFile parse(std::string_view text, std::string_view name);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

  // The raw stored value (delimiters kept), or null.
  const std::string* find(const std::string& key) const;
  // The value without its first and last character: written between double
  // quotes, that is the text itself (a bare "wall.x" reads "all.").
  std::string getString(const std::string& key, const std::string& fallback) const;
  // The leading decimal integer of the value (0 without digits), clamped to
  // the int range.
  int getInt(const std::string& key, int fallback) const;
  // Exactly 3 (4) decimal numbers between the value's delimiters, separated
  // by spaces; any other count, or a number that is not finite, gives the
  // fallback.
  glm::vec3 getVector(const std::string& key, glm::vec3 fallback) const;
  glm::vec4 getRotation(const std::string& key, glm::vec4 fallback) const;
  // True when some key begins with name + ".".
  bool hasSection(const std::string& name) const;

  size_t size() const { return m_values.size(); }

private:
  std::map<std::string, std::string, std::less<>> m_values;
  std::string m_error;
};

} // namespace nibbla
