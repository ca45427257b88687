#pragma once
// The words and numbers the game screens put together before drawing them:
// money as currency, the three lines of a weapon's damage text and the name
// a computer player's level goes by.
#include <array>
#include <cstdint>
#include <string>

#include "vorla/rules/game_state.h"

namespace vorla {

// The money counter shows at most this much (ten characters: "$9,999,999").
inline constexpr int32_t kMoneyCap = 9999999;

// "$" and the amount with a comma between groups of three digits; amounts
// below 0 read as 0, as the counter has no minus glyph.
std::string FormatMoney(int32_t amount);

// The damage text as three panel lines: characters 1-18, 19-36 and 38-55
// (character 37 is the padding between the second and third line), each
// trimmed of spaces. Shorter texts give empty lines.
std::array<std::string, 3> DamageLines(const std::string& text);

// "Human" for a human; a computer player's level: 1 "Normal", 2..5 the
// personality names of the computer player file, 6 "Random"; "" otherwise.
std::string PlayerKindName(const GameState& s, const PlayerRecord& player);

} // namespace vorla
