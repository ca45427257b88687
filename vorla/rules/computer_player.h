#pragma once
// The computer player: greedy one-step ratings of every cell, and the same
// clicks a human makes (view glide to the chosen cell, the 301 ms click
// spacing, then a press of the left button that the turn rules or the
// weapon bar act on).
//
// Personality 1 ("Normal") is built in; 2..5 come from the computer player
// file. A personality decides how often each placement style (AiMode) and
// each weapon is tried.
#include <filesystem>
#include <string_view>

#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr uint32_t kComputerClickSpacingMs = 301;

// Draws the turn's AiMode from the personality, then the attack weights.
void PrepareComputerTurn(GameContext& ctx);
// Fills the current player's AiWeights: how much more it should attack each
// opponent, from the ratio of balls on the board (from round 3 on).
void ComputeAttackWeights(GameContext& ctx);
// One frame of a computer player's turn.
void ComputerStep(GameContext& ctx);
// Rates every cell for a ball and sets the current player's Target.
void ChoosePlacement(GameContext& ctx);
// Decides on a weapon and its target; true when one was bought.
bool ChooseWeapon(GameContext& ctx);

// Personalities 2..5 from the text of a computer player file. Throws
// std::runtime_error naming `fileName` and the bad field.
void ParseComputerPlayers(GameState& s, std::string_view text, std::string_view fileName);
// Reads the computer player file. Personalities 2..5 first get the safe
// default (the built-in weapon table, no change of placement style, no
// name); a missing or damaged file leaves them so, and one line on standard
// error names the file and what is wrong.
void ReadComputerPlayers(GameState& s, const std::filesystem::path& file);

} // namespace vorla
