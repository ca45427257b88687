/*
 * Checks that control characters in text are turned into visible escapes, first on escapedText()
 * directly and then through the message of a parse error. Printable text, UTF-8 included, must
 * come through unchanged, while a backslash is doubled.
 */
#include "platform/common/escaped_text.h"

#include <gtest/gtest.h>

#include "platform/common/replay_file.h"

namespace platform {
namespace {
using namespace std::string_view_literals;

TEST(EscapedText, ControlCharactersBecomeVisibleEscapes) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view shown;
  };
  // The case with a NUL needs the sv literal, which carries its length; a plain literal would end
  // at the NUL.
  const Case cases[] = {
      {"PlainTextUnchanged", "walk_left", "walk_left"},
      {"NewlineAndTab", "a\nb\tc\r", "a\\nb\\tc\\r"},
      {"TerminalEscape", "\x1b[2J", "\\x1b[2J"},
      {"NulAndDelete", "x\0\x7f"sv, "x\\x00\\x7f"},
      {"Backslash", "C:\\pic", "C:\\\\pic"},
      {"Utf8Kept", "Größe", "Größe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(escapedText(c.text), c.shown);
  }
}

TEST(EscapedText, ParserMessagesQuoteDamagedBytesSafely) {
  try {
    parseReplay("replay vorla 0.1.0 seed 1\n0 clock 0\n0 jump\x1b[2J\x07\n", "bad.replay");
    FAIL() << "parsed a damaged recording";
  } catch (const ReplayError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'jump\\x1b[2J\\x07'"), std::string::npos) << message;
    // No raw escape byte may be left anywhere in the message, not just in the quoted word.
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
  }
}

} // namespace
} // namespace platform
