#pragma once
// The five built-in board layouts.
#include <array>
#include <string_view>

#include "vorla/rules/game_state.h"

namespace vorla {

struct BuiltinBoard {
  std::string_view Name;
  // One line per row y = 1..15, one character per column x = 1..15:
  // '#' a cell, '.' no cell, a digit k the start cell of player slot k.
  std::array<std::string_view, kBoardSize> Rows;
};

const BuiltinBoard& GetBuiltinBoard(int number);

// Applies the layout of `SelectedBoard`: removes the missing cells and sets
// `BoardName`, `StartCells` and `StartCellCount`.
void BuildBuiltinBoard(GameState& s);

} // namespace vorla
