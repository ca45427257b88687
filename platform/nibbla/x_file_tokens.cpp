/*
 * Turns either encoding into a flat token list in one pass, without judging whether the tokens
 * make sense together. The text scanner chooses a branch from the next one to three characters;
 * the binary one reads a 16-bit code and then the payload that code implies, with ByteReader
 * checking every read against the bytes left. Commas and semicolons both become Separator, and
 * token text is copied, so tokens do not depend on the input buffer. The first malformed piece
 * throws through fail, so a caller gets the complete list or none.
 */
#include "platform/nibbla/x_file_tokens.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/common/escaped_text.h"
#include "platform/nibbla/x_file.h"

namespace nibbla_platform::xfile {
namespace {

[[noreturn]] void fail(std::string_view name, const std::string& what) {
  throw XFileError(std::string(name) + ": " + what);
}

Token punct(TokenKind kind) { return Token{kind, {}, 0.0, false}; }

// The cast matters: the cctype functions are undefined for negative char values, which bytes above
// 127 can be.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Deliberately loose: it gathers a run such as "1-2" whole, and the conversion then rejects it for
// not being used up.
bool isNumberChar(char c) { return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// Binary token codes of the format.
enum : uint16_t {
  kName = 1,
  kString = 2,
  kInteger = 3,
  kGuid = 5,
  kIntegerList = 6,
  kFloatList = 7,
  kOpenBrace = 10,
  kCloseBrace = 11,
  kComma = 19,
  kSemicolon = 20,
  kTemplate = 31,
};

// A cursor over the body. Only `take` moves m_pos, and never past the end, so `remaining` cannot
// wrap. Offsets in messages add the 16 header bytes to give positions in the file.
class ByteReader {
public:
  ByteReader(std::span<const std::byte> bytes, std::string_view name) : m_bytes(bytes), m_name(name) {}
  bool atEnd() const { return m_pos == m_bytes.size(); }
  size_t remaining() const { return m_bytes.size() - m_pos; }
  size_t offset() const { return m_pos; }

  const std::byte* take(size_t count, const char* what) {
    // Comparing with what is left, instead of adding to m_pos, cannot overflow for a huge count.
    if (count > remaining())
      fail(m_name, "binary data ends inside " + std::string(what) + " at offset " + std::to_string(m_pos + 16));
    const std::byte* start = m_bytes.data() + m_pos;
    m_pos += count;
    return start;
  }
  uint16_t u16(const char* what) {
    const std::byte* p = take(2, what);
    return static_cast<uint16_t>(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
  }
  uint32_t u32(const char* what) {
    const std::byte* p = take(4, what);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | std::to_integer<uint32_t>(p[i]);
    return v;
  }
  double real(int bits, const char* what) {
    if (bits == 32) return std::bit_cast<float>(u32(what));
    // The low word comes first. Two separate statements fix the order of the reads, which operands
    // of one expression would not.
    const uint64_t low = u32(what);
    const uint64_t high = u32(what);
    return std::bit_cast<double>(high << 32 | low);
  }
  // A count of `itemSize`-byte items that must fit in what is left.
  uint32_t count(size_t itemSize, const char* what) {
    const uint32_t n = u32(what);
    // Dividing avoids the overflow that n * itemSize could have, and a false count fails here
    // before the list is read. The count field has just been passed, so its file offset is m_pos -
    // 4 + 16, hence the 12.
    if (n > remaining() / itemSize)
      fail(m_name, std::string(what) + " at offset " + std::to_string(m_pos + 12) + " counts " +
                       std::to_string(n) + " items but only " + std::to_string(remaining()) + " bytes remain");
    return n;
  }

private:
  std::span<const std::byte> m_bytes;
  std::string_view m_name;
  size_t m_pos = 0;
};

} // namespace

std::vector<Token> tokenizeText(std::string_view body, std::string_view name) {
  std::vector<Token> tokens;
  tokens.reserve(body.size() / 3);
  size_t i = 0;
  int line = 1;
  // Yields '\0' past the end, so the lookahead below needs no bounds checks.
  const auto at = [&](size_t k) { return k < body.size() ? body[k] : '\0'; };
  while (i < body.size()) {
    const char c = body[i];
    // Tested before the general whitespace case, which would also accept a newline but not count
    // it. Comments stop in front of their newline so that it is counted here too.
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#' || (c == '/' && at(i + 1) == '/')) {
      while (i < body.size() && body[i] != '\n') ++i;
    } else if (c == '{') {
      tokens.push_back(punct(TokenKind::OpenBrace));
      ++i;
    } else if (c == '}') {
      tokens.push_back(punct(TokenKind::CloseBrace));
      ++i;
    } else if (c == ',' || c == ';') {
      tokens.push_back(punct(TokenKind::Separator));
      ++i;
    } else if (c == '<' || c == '"') {
      const char close = c == '<' ? '>' : '"';
      // The first closing character ends the text; there are no escape sequences.
      const size_t end = body.find(close, i + 1);
      if (end == std::string_view::npos)
        fail(name, std::string(c == '<' ? "GUID" : "string") + " opened on line " + std::to_string(line) +
                       " is never closed");
      Token t = punct(c == '<' ? TokenKind::Guid : TokenKind::String);
      t.text = body.substr(i + 1, end - i - 1);
      // Quoted text may span lines, and these must be counted to keep later messages right.
      for (char k : t.text) line += k == '\n';
      tokens.push_back(std::move(t));
      i = end + 1;
    } else if (isDigit(c) || (c == '.' && isDigit(at(i + 1))) ||
               ((c == '-' || c == '+') && (isDigit(at(i + 1)) || (at(i + 1) == '.' && isDigit(at(i + 2)))))) {
      // A lone "..." is a template's open restriction, not a number.
      size_t end = i + 1;
      while (end < body.size() && isNumberChar(body[end])) ++end;
      std::string_view digits = body.substr(i, end - i);
      // from_chars accepts a leading minus but not a plus.
      if (digits.front() == '+') digits.remove_prefix(1);
      Token t = punct(TokenKind::Number);
      const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.number);
      // Both tests are needed: `ec` reports values out of range, while `ptr` reveals leftovers, as
      // in "1.2.3", where conversion stops after "1.2".
      if (ec != std::errc() || ptr != digits.data() + digits.size())
        fail(name, "bad number '" + platform::escapedText(digits) + "' on line " + std::to_string(line));
      // "12" is integral, while "12.0" and "1e3" are not, even though their values are whole.
      t.integral = digits.find_first_of(".eE") == std::string_view::npos;
      tokens.push_back(std::move(t));
      i = end;
    } else if (isNameStart(c)) {
      size_t end = i + 1;
      while (end < body.size() && isNameChar(body[end])) ++end;
      Token t = punct(TokenKind::Name);
      t.text = body.substr(i, end - i);
      // Only the exact lower-case word is the keyword; a longer name that begins with it stays a
      // Name.
      if (t.text == "template") t.kind = TokenKind::Template;
      tokens.push_back(std::move(t));
      i = end;
    } else if (c == '[' || c == ']' || c == '(' || c == ')' || c == '.') {
      // Each character is its own token, so "[...]" yields five of kind Other.
      tokens.push_back(punct(TokenKind::Other));
      ++i;
    } else {
      fail(name, "unexpected character code " + std::to_string(static_cast<unsigned char>(c)) + " on line " +
                     std::to_string(line));
    }
  }
  return tokens;
}

std::vector<Token> tokenizeBinary(std::span<const std::byte> body, int floatBits, std::string_view name) {
  std::vector<Token> tokens;
  tokens.reserve(body.size() / 4);
  ByteReader in(body, name);
  const size_t floatSize = floatBits / 8;
  while (!in.atEnd()) {
    // Taken before the code is read, so messages point at the start of the token.
    const size_t offset = in.offset();
    const uint16_t code = in.u16("a token");
    switch (code) {
    case kName:
    case kString: {
      const uint32_t n = in.count(1, code == kName ? "a name" : "a string");
      Token t = punct(code == kName ? TokenKind::Name : TokenKind::String);
      t.text = std::string_view(reinterpret_cast<const char*>(in.take(n, "a name")), n);
      // Names have no terminator, so reading one for them would swallow the next token.
      if (code == kString) {
        // A string carries its closing separator token with it.
        const uint16_t terminator = in.u16("a string terminator");
        if (terminator != kComma && terminator != kSemicolon)
          fail(name, "string at offset " + std::to_string(offset + 16) + " ends with token " +
                         std::to_string(terminator) + " instead of a separator");
      }
      tokens.push_back(std::move(t));
      break;
    }
    case kInteger: {
      Token t = punct(TokenKind::Number);
      // A double holds every 32-bit integer exactly.
      t.number = in.u32("an integer");
      t.integral = true;
      tokens.push_back(t);
      break;
    }
    case kGuid:
      in.take(16, "a GUID");
      // The 16 bytes are skipped and the token's text stays empty, unlike in the text form, which
      // keeps what stood between the brackets.
      tokens.push_back(punct(TokenKind::Guid));
      break;
    case kIntegerList:
    case kFloatList: {
      const bool integers = code == kIntegerList;
      const uint32_t n = in.count(integers ? 4 : floatSize, integers ? "an integer list" : "a float list");
      // A list dissolves into plain Number tokens with no separators or count, so three listed
      // integers look the same as three single ones. An empty list adds nothing.
      for (uint32_t k = 0; k < n; ++k) {
        Token t = punct(TokenKind::Number);
        t.integral = integers;
        t.number = integers ? in.u32("an integer list") : in.real(floatBits, "a float list");
        tokens.push_back(t);
      }
      break;
    }
    case kOpenBrace: tokens.push_back(punct(TokenKind::OpenBrace)); break;
    case kCloseBrace: tokens.push_back(punct(TokenKind::CloseBrace)); break;
    case kComma:
    case kSemicolon: tokens.push_back(punct(TokenKind::Separator)); break;
    case kTemplate: tokens.push_back(punct(TokenKind::Template)); break;
    default:
      // Brackets, dots and the member type keywords only occur inside templates.
      if ((code >= 12 && code <= 18) || (code >= 40 && code <= 53)) {
        tokens.push_back(punct(TokenKind::Other));
        break;
      }
      fail(name, "unknown binary token " + std::to_string(code) + " at offset " + std::to_string(offset + 16));
    }
  }
  return tokens;
}

} // namespace nibbla_platform::xfile
