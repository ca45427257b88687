/*
 * Checks typedCharacters by holding each case's keys down at once, with or without the right
 * shift, and comparing the whole string it returns.
 */
#include "nibbla/ui/key_table.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace nibbla {
namespace {

TEST(KeyTable, PlainAndShiftedCharactersInTableOrder) {
  struct Case {
    const char* name;
    std::initializer_list<int> keys;
    bool shift;
    const char* typed;
  };
  // The expected text follows the order of the key table, not the order in which a case lists its
  // keys: {' ', 'b', '5'} must give "5b ", and shifted 1, 2, 3 and 0 give ")!@#", with the sign of
  // 0 first.
  const Case cases[] = {
      {"Letter", {'q'}, false, "q"},
      {"ShiftedLetter", {'q'}, true, "Q"},
      {"Digits", {'0', '9'}, false, "09"},
      {"ShiftedDigits", {'1', '2', '3', '0'}, true, ")!@#"},
      {"DigitsBeforeLettersBeforeSpace", {' ', 'b', '5'}, false, "5b "},
      {"ShiftedSpace", {' '}, true, " "},
      {"PadKeysTypeOnlyPlain", {HeldKeys::kPadMultiply, HeldKeys::kPadDivide}, false, "*/"},
      {"ShiftedPadKeysTypeNothing", {HeldKeys::kPadPlus, HeldKeys::kPadMinus}, true, ""},
      {"Punctuation", {';', '=', ',', '-', '.', '/', '`', '[', '\\', ']', '\''}, false, ";=,-./`[\\]'"},
      {"ShiftedPunctuation", {';', '=', ',', '-', '.', '/', '`', '[', '\\', ']', '\''}, true, ":+<_>?~{|}\""},
      {"OtherKeysTypeNothing", {HeldKeys::kTab, HeldKeys::kEnter, HeldKeys::kBackspace}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldKeys keys;
    for (int key : c.keys) keys.set(key, true);
    keys.set(HeldKeys::kRightShift, c.shift);
    EXPECT_EQ(typedCharacters(keys), c.typed);
  }
}

} // namespace
} // namespace nibbla
