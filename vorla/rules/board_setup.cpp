/*
 * Builds the state of a new board and turns positions on it back into cells. LoadBoard runs the
 * steps in a fixed order, each reading what earlier ones left in GameState: layout, items,
 * positions, start cells, links, scroll limits. Cells are numbered from 1, and 0 means no cell,
 * both in links and in lookups. Home rectangles are in board pixels, and the corner of View is the
 * offset between those and the screen.
 */
#include "vorla/rules/board_setup.h"

#include <algorithm>
#include <climits>

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/builtin_boards.h"

namespace vorla {

// Each column moves 47 right and 27 down, half the row height of 54, which gives the board its
// slant. Column 3, row 2 has left 47 * 2 = 94 and top 54 + 27 * 2 = 108, so the rectangle ends at
// (158, 172).
Rect HomeRectOf(int index) {
  const int x = CellColumn(index), y = CellRow(index);
  const int left = 47 * (x - 1), top = 54 * (y - 1) + 27 * (x - 1);
  return {left, top, left + 64, top + 64};
}

// The comparisons are strict, so rectangles that only share an edge do not meet: spans 0..64 and
// 64..128 give 64 < 64, which is false.
bool RectsIntersect(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void LoadBoard(GameContext& ctx) {
  GameState& s = ctx.state;
  for (EffectSlot& fire : s.FireSlots) fire = EffectSlot{};
  s.Cells.clear();
  s.StartCells.fill(0);
  // Every cell starts as existing because BuildBuiltinBoard only takes cells away.
  for (int i = 1; i <= kCellCount; ++i) s.Cells[i].Exists = true;
  for (int p = 1; p <= kMaxPlayers; ++p) ResetPlayer(s, p);
  BuildBuiltinBoard(s);
  PlaceItems(ctx);
  ctx.draw.ClearBoardPicture();
  s.CurrentPlayer = 0;
  // The order from here on matters: SetupPlayersFromStartCells reads the ViewX and ViewY set here,
  // and BuildLinks deals the starting balls to the owners set there.
  LayoutCells(ctx, false);
  SetupPlayersFromStartCells(s);
  BuildLinks(s, false);
  ComputeViewLimits(s);
  ctx.draw.RedrawMiniMap();
  s.Round = 1;
}

// The limit is a fifth of the existing cells, but the roll is always out of 225, so smaller boards
// get items more thinly. With 100 cells the limit is 20: a roll of 20 hides an item, a roll of 21
// does not.
void PlaceItems(GameContext& ctx) {
  GameState& s = ctx.state;
  s.BoardCellCount = 0;
  for (int i = 1; i <= kCellCount; ++i) s.BoardCellCount += s.Cells[i].Exists ? 1 : 0;
  const int limit = RoundHalfEven(s.BoardCellCount / 5.0);
  s.ItemCount = 0;
  for (int i = 1; i <= kCellCount; ++i) {
    if (!s.Cells[i].Exists) continue;
    if (ctx.RandomInt(1, 225) <= limit) {
      s.Cells[i].Item = static_cast<uint8_t>(ctx.RandomInt(1, 3));
      ++s.ItemCount;
    }
  }
}

void LayoutCells(GameContext& ctx, bool scatter) {
  GameState& s = ctx.state;
  if (!scatter) {
    for (int i = 1; i <= kCellCount; ++i) {
      CellRecord& c = s.Cells[i];
      c.HomeRect = c.DrawRect = HomeRectOf(i);
      // This is the scroll position that brings the cell's middle to the middle of the screen.
      // With left 94 and a screen 800 wide it is 94 - 400 + 31 = -275; negative values are normal
      // near the board's edge.
      c.ViewX = static_cast<float>(c.HomeRect.left - s.ScreenWidth / 2.0 + 31);
      c.ViewY = static_cast<float>(c.HomeRect.top - s.ScreenHeight / 2.0 + 31);
      c.CentreX = static_cast<float>(c.HomeRect.left + 31);
      c.CentreY = static_cast<float>(c.HomeRect.top + 31);
      c.HomePos = {static_cast<float>(c.HomeRect.left), static_cast<float>(c.HomeRect.top), 0.0f};
    }
    return;
  }
  // Scattering needs an earlier unscattered layout and a set View. HomeRect stays untouched as the
  // place to return to, and only DrawRect and FlyPos move.
  s.FlyingCount = 0;
  for (int i = 1; i <= kCellCount; ++i) {
    CellRecord& c = s.Cells[i];
    if (!RectsIntersect(c.HomeRect, s.View)) continue;
    const int dx = ctx.RandomInt(1, 100) < 50 ? 1 : -1;
    const int dy = ctx.RandomInt(1, 100) < 50 ? 1 : -1;
    c.DrawRect.left += 1200 * dx;
    c.DrawRect.right += 1200 * dx;
    c.DrawRect.top += 1200 * dy;
    c.DrawRect.bottom += 1200 * dy;
    c.FlyPos = {static_cast<float>(c.DrawRect.left), static_cast<float>(c.DrawRect.top), 0.0f};
    // Missing cells are shifted as well, but only existing ones count as flying.
    if (c.Exists) {
      c.FlyingIn = true;
      ++s.FlyingCount;
    }
  }
}

void SetupPlayersFromStartCells(GameState& s) {
  const CellRecord& first = s.Cells[s.StartCells[1]];
  s.View.left = RoundHalfEven(first.ViewX);
  s.View.top = RoundHalfEven(first.ViewY);
  s.View.right = s.View.left + s.ScreenWidth;
  s.View.bottom = s.View.top + s.ScreenHeight;
  int counted = 0;
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const int start = s.StartCells[static_cast<size_t>(p)];
    if (start <= 0) continue;
    // This counts the slots that have a start cell, not slot numbers. If slot 2 is unused, slot 5
    // is the fourth counted and still comes alive with its cell; from the fifth on, a player gets
    // only a view position and control type 7.
    ++counted;
    PlayerRecord& player = s.Players[static_cast<size_t>(p)];
    if (counted <= 4) {
      player.Alive = true;
      s.Cells[start].Owner = p;
    }
    player.ViewX = s.Cells[start].ViewX;
    player.ViewY = s.Cells[start].ViewY;
    if (counted >= 5) player.ControlType = 7;
  }
}

void BuildLinks(GameState& s, bool keepCounts) {
  for (int i = 1; i <= kCellCount; ++i) {
    CellRecord& c = s.Cells[i];
    c.Capacity = 0;
    for (int k = 1; k <= 6; ++k) {
      c.Links[static_cast<size_t>(k)] = GridLink(i, k);
      // Capacity is the number of existing neighbours, while the link itself may still name a
      // missing cell until the last loop clears it.
      if (c.Links[static_cast<size_t>(k)] > 0 && s.Cells[c.Links[static_cast<size_t>(k)]].Exists) ++c.Capacity;
    }
    if (!keepCounts && c.Owner > 0 && c.Owner <= kMaxPlayers) {
      PlayerRecord& owner = s.Players[static_cast<size_t>(c.Owner)];
      // A start cell begins one ball short of overflowing: with 6 neighbours it gets 5. With one
      // neighbour or none nothing is left to place, so the cell loses its owner and the player is
      // out.
      c.Balls = c.Capacity - 1;
      owner.BallsOnBoard = c.Capacity - 1;
      if (c.Balls <= 0) {
        c.Balls = 0;
        owner.Alive = false;
        c.Owner = 0;
      }
    }
    UpdateTile(s, i);
  }
  constexpr int kWalkPositions[12] = {8, 13, 17, 18, 19, 16, 12, 7, 3, 2, 1, 4};
  // The walk starts from FocusCell, so the loop borrows that field for each cell in turn and puts
  // the old value back afterwards.
  const int32_t savedFocus = s.FocusCell;
  for (int i = 1; i <= kCellCount; ++i) {
    s.FocusCell = i;
    for (int k = 0; k < 12; ++k) s.Cells[i].Links[static_cast<size_t>(7 + k)] = PatternCellByWalk(s, kWalkPositions[k]);
  }
  s.FocusCell = savedFocus;
  // After this pass a non-zero link leads to an existing cell, so code that follows links need
  // only test for 0.
  for (int i = 1; i <= kCellCount; ++i)
    for (int k = 1; k <= 18; ++k) {
      int32_t& link = s.Cells[i].Links[static_cast<size_t>(k)];
      if (link != 0 && !s.Cells[link].Exists) link = 0;
    }
}

void ComputeViewLimits(GameState& s) {
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (int i = 1; i <= kCellCount; ++i) {
    const CellRecord& c = s.Cells[i];
    if (!c.Exists) continue;
    const int x = RoundHalfEven(c.HomeRect.left + 32 + s.ScreenWidth / 2.0 - 1);
    const int y = RoundHalfEven(c.HomeRect.top + 32 + s.ScreenHeight / 2.0 - 1);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // The minimum still exceeds the maximum only when no cell exists; the limits then become 0
  // instead of the INT_MAX and INT_MIN they started from.
  if (minX > maxX) minX = maxX = minY = maxY = 0;
  s.ViewLimits = {minX, maxX, minY, maxY};
  for (int i = 1; i <= kCellCount; ++i) {
    CellRecord& c = s.Cells[i];
    if (c.Exists) continue;
    c.HomeRect.left = c.HomeRect.top = c.DrawRect.left = c.DrawRect.top = -1000;
    c.FlyingIn = false;
  }
  for (int i = 1; i <= kCellCount; ++i)
    for (int k = 1; k <= 18; ++k) {
      int32_t& link = s.Cells[i].Links[static_cast<size_t>(k)];
      if (link != 0 && !s.Cells[link].Exists) link = 0;
    }
}

int CellAtBoardPixel(const GameState& s, int x, int y) {
  // Negative coordinates must be refused before the casts below, where they would wrap to huge
  // offsets.
  if (x < 0 || y < 0 || x >= kHitMapWidth || y >= kHitMapHeight) return 0;
  const size_t offset = static_cast<size_t>(y) * kHitMapWidth + static_cast<size_t>(x);
  // A hit map that is empty or too short gives no cell instead of a read past its end.
  if (offset >= s.CellHitMap.size()) return 0;
  const int cell = s.CellHitMap[offset];
  return (cell >= 1 && cell <= kCellCount && s.Cells[cell].Exists) ? cell : 0;
}

void FindHoverCell(GameState& s, int mouseX, int mouseY) {
  s.HoverCell = CellAtBoardPixel(s, mouseX + s.View.left, mouseY + s.View.top);
  if (s.SelectedWeapon > 0 && !(s.TurnFlags & TurnFlag::Targeting)) s.HoverCell = 0;
}

std::vector<int> VisibleCells(const GameState& s, int left, int top) {
  const ViewListTable& t = s.ViewLists;
  std::vector<int> cells;
  const bool inTable = left >= t.kMinLeft && left <= t.kMaxLeft && top >= t.kMinTop && top <= t.kMaxTop;
  if (inTable && !t.RowStarts.empty()) {
    const int list = t.ListAt(left - t.kMinLeft, top - t.kMinTop);
    const size_t base = static_cast<size_t>(list) * t.kListBytes;
    // A list is used only if its whole record lies inside the table; otherwise the rectangle test
    // below decides. The record's first entry is the count, and the cell numbers follow it.
    if (list >= 0 && list < t.kListCount && base + t.kListBytes <= t.Lists.size()) {
      const int n = std::min<int>(t.Lists[base], kCellCount);
      for (int k = 1; k <= n; ++k) {
        const int cell = t.Lists[base + static_cast<size_t>(k)];
        if (cell >= 1 && cell <= kCellCount) cells.push_back(cell);
      }
      return cells;
    }
  }
  // This uses HomeRectOf and not the stored HomeRect, whose corner ComputeViewLimits moves to
  // -1000 for missing cells. The result can therefore name cells that do not exist.
  const Rect screen{left, top, left + s.ScreenWidth, top + s.ScreenHeight};
  for (int i = 1; i <= kCellCount; ++i)
    if (RectsIntersect(HomeRectOf(i), screen)) cells.push_back(i);
  return cells;
}

} // namespace vorla
