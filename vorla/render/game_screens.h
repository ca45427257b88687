#pragma once
// What is drawn over a running game and after it: the money counter, the
// player and elimination banners, the weapon bar with its information panel,
// the results background with the winner banner, the statistics table, and
// the drawn mouse cursor of every screen.
#include <array>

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

  // While only computers play: how to fast-forward, or that it is on.
  void DrawFastForwardHint();

  void DrawResultsBackground();
  void DrawStatistics();

  // Last thing in every frame.
  void DrawCursor();

private:
  static constexpr int kMoneyChars = 10;
  static constexpr int kGlyphCount = 12;

  void SetupMoneyGlyphs();
  void SetupBarQuads();
  void SetupStatisticsQuads();
  // The weapon's 40 x 40 icon of "items.bmp" at (x, y), stretched by scale,
  // clipped to the screen; the icons are opaque pictures (no colour key).
  void DrawWeaponIcon(int x, int y, int weapon, float scale);
  // Redraws the panel picture with the weapon's name, cost, range and damage.
  void ShowWeaponInfo(int weapon);
  void DrawWinnerBanner();
  // Under the resting banner: the winner's ball and name, or the winning
  // team's balls and number.
  void DrawWinnerName();
  void DrawStatisticsRow(int player);
  void DrawStatisticsHeaders();

  DrawContext& m_dc;
  MenuScreens& m_menus;

  // Money: one quad per character position; glyph origins by code 1..12
  // (1-9 the digits, 10 "0", 11 ",", 12 "$").
  std::array<Quad, kMoneyChars + 1> m_digitQuads{};
  std::array<float, kGlyphCount + 1> m_glyphU{}, m_glyphV{};
  std::array<Rect, kGlyphCount + 1> m_glyphRects{};

  Quad m_playerBannerQuad{}, m_eliminationBannerQuad{}, m_winnerQuad{};
  std::array<Quad, kMaxPlayers + 1> m_winnerBalls{}; // 1..7

  Quad m_barShadowQuad{}, m_infoPanelQuad{};
  int m_infoWeapon = 0; // the weapon the panel picture shows, 0 none yet

  std::array<Quad, kMaxPlayers + 1> m_statsBalls{}; // 1..7
  std::array<Quad, 4> m_statsRowBoxes{};
  std::array<Quad, 3> m_statsColumnBoxes{};

  Quad m_cursorQuad{}, m_carryQuad{};
};

} // namespace vorla
