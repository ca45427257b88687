#pragma once
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nibbla {

// White space as the level files use it (space, tab, line breaks).
inline bool isTextSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Hands out the white-space separated tokens of a text one at a time; the
// level layout and the lights file are such token streams.
class TextTokens {
public:
  explicit TextTokens(std::string_view text) : m_text(text) {}

  // The next token, or nothing at the end of the text.
  std::optional<std::string_view> next() {
    while (m_pos < m_text.size() && isTextSpace(m_text[m_pos])) ++m_pos;
    if (m_pos >= m_text.size()) return std::nullopt;
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !isTextSpace(m_text[m_pos])) ++m_pos;
    ++m_count;
    return m_text.substr(start, m_pos - start);
  }

  // Tokens handed out so far (1-based number of the last one).
  size_t count() const { return m_count; }

private:
  std::string_view m_text;
  size_t m_pos = 0;
  size_t m_count = 0;
};

} // namespace nibbla
