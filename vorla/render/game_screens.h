#pragma once
// What is drawn over a running game and after it: the money counter, the
// player and elimination banners, the weapon bar with its information panel,
// the results background with the winner banner, the statistics table, and
// the drawn mouse cursor of every screen.
#include "vorla/render/draw_context.h"
#include "vorla/render/sprites.h"

namespace vorla {

class MenuScreens;

class GameScreens {
public:
  GameScreens(DrawContext& dc, MenuScreens& menus) : m_dc(dc), m_menus(menus) {}

  // After the pictures are loaded: money glyph quads, banner quads, bar and
  // panel quads, statistics quads, cursor quads; again after a resolution change.
  void Setup();
  // The turn passed: the carried ball takes the player's colour.
  void ColoursForPlayer(int player);

  void DrawMoney();
  // Banners at the step the rules advanced them to.
  void DrawPlayerBanner();
  void DrawEliminationBanner();

  // The weapon bar after the bar's rules ran this frame: target markers are
  // the board painter's; this draws the shadow, the icons, the information
  // panel of the pointed slot and the icon that follows the pointer.
  void DrawWeaponBar();

  void DrawResultsBackground();
  void DrawStatistics();

  // Last thing in every frame.
  void DrawCursor();

private:
  DrawContext& m_dc;
  MenuScreens& m_menus;
};

} // namespace vorla
