#pragma once
// Preparing a board: layout, hidden items, start cells, neighbour links and
// scroll limits, and the lookups from screen positions to cells.
#include <vector>

#include "vorla/rules/game_context.h"

namespace vorla {

// Builds the selected built-in board from scratch (any game is gone).
void LoadBoard(GameContext& ctx);
// Hides special items under random existing cells.
void PlaceItems(GameContext& ctx);
// false: home rectangles and positions of every cell; true: throws the cells
// visible in `View` 1200 pixels away for the fly-in.
void LayoutCells(GameContext& ctx, bool scatter);
void SetupPlayersFromStartCells(GameState& s);
// Links 1..18 and capacities; without `keepCounts` the start cells get
// Capacity - 1 balls.
void BuildLinks(GameState& s, bool keepCounts);
void ComputeViewLimits(GameState& s);

// The existing cell under board pixel (x, y), 0 for none or off the map.
int CellAtBoardPixel(const GameState& s, int x, int y);
// `HoverCell` from the mouse: the existing cell under the pointer, or 0 also
// while a weapon slot is picked and not yet aimed (the pointer is on the bar).
void FindHoverCell(GameState& s, int mouseX, int mouseY);
// The cells the visible-cell list names for a scroll position. Positions
// outside the table get the cells whose home rectangle meets the screen.
std::vector<int> VisibleCells(const GameState& s, int left, int top);

bool RectsIntersect(const Rect& a, const Rect& b);
// Home rectangle of a cell on the full rhombus.
Rect HomeRectOf(int index);

} // namespace vorla
