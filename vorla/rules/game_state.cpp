/*
 * Works out values of the game record that follow from other values: tile numbers, neighbouring
 * cells and the defaults of a player slot. Neighbours build on each other: GridLink needs only
 * index arithmetic, PatternCellByWalk needs links 1..6 stored, and PatternCell reads links 7..18
 * as well. In all three, 0 means there is no such cell.
 */
#include "vorla/rules/game_state.h"

namespace vorla {
namespace {

// Pattern position (1..19) -> stored link; position 10 is the centre.
constexpr int kPatternLink[20] = {0, 17, 16, 15, 18, 6, 5, 14, 7, 1, 0, 4, 13, 8, 2, 3, 12, 9, 10, 11};

// The two steps that reach each distance-2 link 7..18.
struct Walk {
  int first, second;
};
// Indexed by link number: position 1 is link 17, reached by going in direction 6 twice.
constexpr Walk kLinkWalk[19] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {2, 1}, {2, 2},
                                {2, 3}, {3, 3}, {3, 4}, {4, 4}, {5, 4}, {5, 5}, {6, 5}, {6, 6}, {6, 1}};

} // namespace

void UpdateTile(GameState& s, int index) {
  CellRecord& c = s.Cells[index];
  const auto owner = static_cast<uint8_t>(c.Owner);
  const auto balls = static_cast<uint8_t>(c.Balls);
  // Each owner has a block of six tiles: owner 2 with 3 balls gives 15. From 6 balls on the result
  // is 18, the number owner 3 has with 0 balls.
  c.Tile = c.Balls < 6 ? static_cast<uint8_t>(owner * 6 + balls) : static_cast<uint8_t>((owner + 1) * 6);
}

void UpdateTile(GameState& s) {
  for (int i = 1; i <= kCellCount; ++i) UpdateTile(s, i);
}

int32_t PatternCell(const GameState& s, int position) {
  if (position < 1 || position > 19) return 0;
  if (position == 10) return s.FocusCell;
  return s.Cells[s.FocusCell].Links[static_cast<size_t>(kPatternLink[position])];
}

int32_t PatternCellByWalk(const GameState& s, int position) {
  if (position < 1 || position > 19) return 0;
  if (position == 10) return s.FocusCell;
  const int link = kPatternLink[position];
  if (link <= 6) return s.Cells[s.FocusCell].Links[static_cast<size_t>(link)];
  const Walk w = kLinkWalk[link];
  const int32_t middle = s.Cells[s.FocusCell].Links[static_cast<size_t>(w.first)];
  // A missing middle cell ends the walk, even if the target could be reached another way round.
  if (middle == 0) return 0;
  return s.Cells[middle].Links[static_cast<size_t>(w.second)];
}

void ResetPlayer(GameState& s, int player) {
  if (player < 1 || player > kMaxPlayers) return;
  PlayerRecord& p = s.Players[static_cast<size_t>(player)];
  p.Alive = false;
  p.Money = 0;
  p.BallsPerTurn = 4;
  p.BallsLeft = 4;
  p.IsComputer = false;
  p.ControlType = 0;
  p.Team = 0;
}

int32_t GridLink(int index, int direction) {
  if (index < 1 || index > kCellCount) return 0;
  const int x = CellColumn(index), y = CellRow(index);
  switch (direction) {
  // The edge tests stop an index from running into the next column: cell 16 is row 1 of column 2,
  // and 16 - 1 would be row 15 of column 1.
  case 1: return y == 1 ? 0 : index - 1;
  case 2: return (y == 1 || x == kBoardSize) ? 0 : index + 14;
  case 3: return x == kBoardSize ? 0 : index + 15;
  case 4: return y == kBoardSize ? 0 : index + 1;
  case 5: return (y == kBoardSize || x == 1) ? 0 : index - 14;
  case 6: return x == 1 ? 0 : index - 15;
  default: return 0;
  }
}

} // namespace vorla
