#pragma once
// The screens around a game: the intro (the title flies in, flashes and
// fades), the set-up screen with its glows, player rows, texts and board
// preview, and the key help picture.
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
  // The key help picture while F1 is held: on the set-up screen, or darkened
  // into the top-left corner in a game.
  void DrawKeyHelp(bool inGame);

private:
  DrawContext& m_dc;
};

} // namespace vorla
