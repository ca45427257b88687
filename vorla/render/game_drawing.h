#pragma once
// Everything the player sees, in one owner: the render layer, text, and the
// painters of the board, the menus and the game screens. It answers the
// drawing calls the rules make in the middle of their steps.
#include <filesystem>

#include "vorla/render/board_painter.h"
#include "vorla/render/game_screens.h"
#include "vorla/render/menu_screens.h"
#include "vorla/rules/game_context.h"

namespace vorla {

class GameDrawing : public DrawHooks {
public:
  GameDrawing(GameState& s, InputState& input, platform::Clock& clock, SoundPort& sound,
              vorla_platform::Display& display)
      : layer(display), text(layer), dc{s, layer, text, input, clock, sound}, board(dc), menus(dc),
        screens(dc, menus) {}

  // Start-up, in the order the program runs them. Throws MissingPictureError.
  void OpenDisplay(const std::filesystem::path& fontFile);
  void LoadPictures(const std::filesystem::path& imagesFolder, platform::Random& random);
  // Quads, sprites and animations of every screen for the screen size.
  void SetupScreens();
  // Forgets everything tied to the display (shutdown).
  void Release();
  // F2: releases the display and switches between 800 x 600 and 1024 x 768;
  // the start-up sequence then builds everything again.
  void ToggleResolution();

  void DrawBackdrop();
  // Fast-forward: the frames between two shown ones are run without drawing.
  void SuspendDrawing(bool suspended) {
    layer.display.setSuspended(suspended);
    layer.device.setSuspended(suspended);
  }

  // Calls from the rules.
  void RedrawCell(int cell) override { board.DrawCellToBoard(cell, true); }
  void ClearBoardPicture() override { board.ClearBoard(); }
  void RedrawMiniMap() override { menus.BuildMiniMap(); }
  void DrawHoverMarker(int) override { board.DrawHoverGlow(); }
  void DrawPreviewMark(int cell, const std::string& chance, const std::string& team) override {
    board.DrawPreviewMark(cell, chance, team);
  }
  void PlayerColoursChanged(int player) override {
    board.ColoursForPlayer(player);
    screens.ColoursForPlayer(player);
  }
  void DrawPlayerBanner() override { screens.DrawPlayerBanner(); }
  void DrawEliminationBanner() override { screens.DrawEliminationBanner(); }
  void DrawItemEffect(int cell, int item) override { board.DrawItemEffect(cell, item); }
  void DrawStars() override { board.DrawStars(); }
  void DrawBlockHits() override { board.DrawHitEffects(); }
  void DrawTargetArea() override { board.ShowTargetArea(); }
  void DrawWeaponEffects() override { board.DrawWeaponEffects(); }
  void DrawFlyIn() override { board.DrawFlyIn(); }
  void LoadBackdrop() override;

  RenderLayer layer;
  TextPainter text;
  DrawContext dc;
  BoardPainter board;
  MenuScreens menus;
  GameScreens screens;

private:
  std::filesystem::path m_images;
  platform::Random* m_random = nullptr;
};

} // namespace vorla
