#pragma once
// Internal to the ".x" reader: both encodings become one token stream, so a
// single parser builds the data objects.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nibbla_platform::xfile {

enum class TokenKind { Name, String, Number, Guid, Template, OpenBrace, CloseBrace, Separator, Other };

struct Token {
  TokenKind kind = TokenKind::Other;
  std::string text; // names and strings
  double number = 0.0;
  bool integral = false; // the number was written or stored as an integer
};

// `body` is everything after the 16-byte header. Throw XFileError naming `name`.
std::vector<Token> tokenizeText(std::string_view body, std::string_view name);
std::vector<Token> tokenizeBinary(std::span<const std::byte> body, int floatBits, std::string_view name);

} // namespace nibbla_platform::xfile
