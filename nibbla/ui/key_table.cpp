/*
 * Works out which characters the held keys type, going through digits, letters and then a table
 * for the rest. Nothing is remembered between calls, so a key held down is reported again each
 * time. The caller has to space the repeats, as EditBox::update does.
 */
#include "nibbla/ui/key_table.h"

namespace nibbla {
namespace {

struct KeyRow {
  int key;
  char plain, shifted; // 0: the key types nothing in that case
};

// Digits shift to the symbols printed above them on a US keyboard.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

constexpr KeyRow kPadAndPunctuation[] = {
    {' ', ' ', ' '},
    {HeldKeys::kPadMultiply, '*', 0},
    {HeldKeys::kPadPlus, '+', 0},
    {HeldKeys::kPadMinus, '-', 0},
    {HeldKeys::kPadDivide, '/', 0},
    {';', ';', ':'},
    {'=', '=', '+'},
    {',', ',', '<'},
    {'-', '-', '_'},
    {'.', '.', '>'},
    {'/', '/', '?'},
    {'`', '`', '~'},
    {'[', '[', '{'},
    {'\\', '\\', '|'},
    {']', ']', '}'},
    {'\'', '\'', '"'},
};

} // namespace

std::string typedCharacters(const HeldKeys& keys) {
  const bool shift = keys.shift();
  std::string typed;
  // The digit indexes its symbol: Shift with '2' gives '@'.
  for (int i = 0; i < 10; ++i)
    if (keys.down('0' + i)) typed += shift ? kShiftedDigits[i] : static_cast<char>('0' + i);
  for (char c = 'a'; c <= 'z'; ++c)
    if (keys.down(c)) typed += shift ? static_cast<char>(c - 'a' + 'A') : c;
  for (const KeyRow& row : kPadAndPunctuation) {
    if (!keys.down(row.key)) continue;
    const char c = shift ? row.shifted : row.plain;
    // Shift with a pad key gives 0, which must not enter the text.
    if (c) typed += c;
  }
  return typed;
}

} // namespace nibbla
