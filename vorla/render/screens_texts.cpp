/*
 * Builds the display strings from plain values and only reads the game state; two local helpers
 * cut and trim the damage text.
 */
#include "vorla/render/screens_texts.h"

namespace vorla {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters first..last (1-based, inclusive) of text, as far as it reaches.
std::string Characters(const std::string& text, size_t first, size_t last) {
  // substr throws when its start lies past the end, so short texts return here. An end past the
  // text needs no check, as substr shortens the count itself.
  if (first > text.size()) return "";
  return text.substr(first - 1, last - first + 1);
}

} // namespace

std::string FormatMoney(int32_t amount) {
  const std::string digits = std::to_string(amount < 0 ? 0 : amount);
  std::string text = "$";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets one before the 2 and
    // the 5. The i > 0 test keeps "$,123" from appearing.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::array<std::string, 3> DamageLines(const std::string& text) {
  return {Trimmed(Characters(text, 1, 18)), Trimmed(Characters(text, 19, 36)), Trimmed(Characters(text, 38, 55))};
}

std::string PlayerKindName(const GameState& s, const PlayerRecord& player) {
  if (!player.IsComputer) return "Human";
  if (player.ControlType == 1) return "Normal";
  if (player.ControlType >= 2 && player.ControlType <= 5) return s.PersonalityNames[player.ControlType];
  if (player.ControlType == 6) return "Random";
  return "";
}

} // namespace vorla
