#pragma once
#include <cctype>
#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nibbla {

// White space as the level files use it (space, tab, line breaks).
inline bool isTextSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal integer as the C library's atol reads one: leading white space,
// a sign, then the digits up to the first other character; 0 without
// digits, and saturated where atol would overflow.
inline long long decimalValue(std::string_view text) {
  while (!text.empty() && isTextSpace(text.front())) text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    if (value > (LLONG_MAX - (c - '0')) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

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
