#pragma once
// The playing field: the pre-painted board picture and its window on screen,
// edge scrolling, the fly-in, the hover glow, target markers, capture-chance
// labels, the placement indicator, fires, splashes, hit explosions and the
// effects of the weapons and items.
#include <array>
#include <string>
#include <vector>

#include "vorla/render/board_picture.h"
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
  // The sprite sheets of the board's effects, built once per display set-up.
  struct EffectAnims {
    FrameAnim Fire, Lightning, Water, SmallExplosion, Blast, BigBlast;
    std::array<FrameAnim, 4> Item; // items 1..3
  };

  void BuildAnimations();
  void BuildEdgeScroll();
  // A cell's tile straight onto the screen at DrawRect - View, clipped.
  void BlitCell(int cell);
  void DrawTargetMarker(int cell);
  // Fires ping-pong from frame 5; splashes in slots 1..10 play once.
  void DrawFires();
  void DrawSplashes();
  // Screen position of a cell's DrawRect corner plus (dx, dy).
  float ScreenX(int cell, float dx) const;
  float ScreenY(int cell, float dy) const;

  DrawContext& m_dc;
  BoardPicture m_picture;
  EffectAnims m_anims;
  std::array<Quad, 16> m_hoverFrames{};
  int m_hoverFrame = 1;
  uint32_t m_hoverFrameTick = 0;
  Quad m_targetQuad{};
  std::array<Quad, 5> m_indicatorBalls{};   // 1..4
  std::array<Quad, 5> m_indicatorShadows{}; // 1..4
  std::array<Quad, 7> m_starQuads{};        // 1..6
  // Item animation 3 on each star's neighbour, stepped here while it waits.
  std::array<FrameAnimState, 7> m_starArrivals{};
  // The fire slots keep no direction of their ping-pong; it lives here.
  std::array<int8_t, kFireSlotCount + 1> m_fireDirections{};
  std::vector<int> m_edgeScrollX, m_edgeScrollY;
};

} // namespace vorla
