#pragma once
// The screens around a game: the intro (the title flies in, flashes and
// fades), the set-up screen with its glows, player rows, texts and board
// preview, and the key help picture.
#include <array>

#include "vorla/render/draw_context.h"
#include "vorla/render/sprites.h"

namespace vorla {

class MenuScreens {
public:
  explicit MenuScreens(DrawContext& dc) : m_dc(dc) {}

  // After the pictures are loaded: the title sprite, the glows, the player
  // swatches, the flash; again after a resolution change.
  void Setup();

  // One intro frame (the backdrop is already drawn). Sets LeaveLoop and
  // GameMode = ModeSetup when the intro is over.
  void RunIntroFrame();

  void DrawSetupScreen();
  void DrawSetupTexts();
  // Redraws the board preview from the cells; copies it to the screen.
  void BuildMiniMap();
  void DrawMiniMap(int x, int y);
  // The key help picture while F1 is held: on the set-up screen, darkened
  // into the top-left corner in a game, or over the figure columns of the
  // results screen, where the top-left corner holds the player names.
  enum class HelpPlace { SetupScreen, Game, Results };
  void DrawKeyHelp(HelpPlace place);

  // The glide of the intro title and the frame of the player-slot glow, for
  // checks of the screens' behaviour.
  const MovingSprite& TitleSprite() const { return m_title; }
  const FrameAnimState& SlotGlowState() const { return m_slotGlowState; }

private:
  void EndIntro();
  void DrawHoverGlow();
  void DrawPlayerRow(int player);
  void DrawPlayerKind(int player);
  void Blit(const SurfacePtr& picture, int x, int y, const Rect& source);

  DrawContext& m_dc;
  MovingSprite m_title;
  Quad m_titleQuad{};
  Quad m_helpShadeQuad{}; // darkens the corner under the in-game key help
  std::array<Quad, kMaxPlayers + 1> m_swatches{}; // 1..7
  FrameAnim m_slotGlow, m_arrowGlow, m_buttonGlow;
  FrameAnimState m_slotGlowState, m_arrowGlowState, m_buttonGlowState;
};

} // namespace vorla
