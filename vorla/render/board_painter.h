#pragma once
// The playing field: the pre-painted board picture and its window on screen,
// edge scrolling, the fly-in, the hover glow, target markers, capture-chance
// labels, the placement indicator, fires, splashes, hit explosions and the
// effects of the weapons and items.
#include <array>
#include <string>

#include "vorla/render/draw_context.h"
#include "vorla/render/sprites.h"

namespace vorla {

class BoardPainter {
public:
  explicit BoardPainter(DrawContext& dc) : m_dc(dc) {}

  // After the pictures are loaded (again after a resolution change): quads,
  // animations and the edge-scroll steps for the screen size.
  void Setup();
  // The turn passed: hover glow and indicator take the player's colour.
  void ColoursForPlayer(int player);

  // The board picture (BoardSurface): one cell's tile at its home square;
  // erase clears the square of a cell that no longer exists.
  void DrawCellToBoard(int cell, bool erase);
  void ClearBoard();

  void EdgeScroll();
  void DrawWatermark();
  // Board window, fires and splashes; finds HoverCell under the pointer.
  void DrawBoard();
  // One frame of the fly-in of the visible cells (the rules move them).
  void DrawFlyIn();
  void DrawHoverGlow();
  // Target markers of the selected weapon around HoverCell.
  void ShowTargetArea();
  // Capture preview for one neighbour: its marker, then the chance and the
  // team number texts ("" = not shown).
  void DrawPreviewMark(int cell, const std::string& chance, const std::string& team);
  void DrawHitEffects();
  void DrawIndicator();
  // The running weapon's animations, from StrikeSlots and SelectedWeapon.
  void DrawWeaponEffects();
  // Items 1 and 2 on their cell, from ItemAnim.
  void DrawItemEffect(int cell, int item);
  // The star burst: flying stars, then item animation 3 on each neighbour.
  void DrawStars();

private:
  DrawContext& m_dc;
};

} // namespace vorla
