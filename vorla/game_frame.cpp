/*
 * Runs one frame of the current phase, mixing rules and drawing in a fixed order. The backdrop is
 * drawn first, then the phase's own steps run, and the cursor is advanced and drawn last so that
 * it lies on top. Rules and drawing share the game state, so a step sees what the steps before it
 * changed.
 */
#include "vorla/game_frame.h"

#include "vorla/io/input.h"
#include "vorla/render/fades.h"
#include "vorla/rules/eliminations.h"
#include "vorla/rules/setup_screen.h"
#include "vorla/rules/turn_flow.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

// AwaitInput is compared for equality, so any further flag beside it stops the scrolling unless
// Targeting is set. AiWeaponMode stops it in either case.
bool ScrollsAtEdges(int32_t flags) {
  return !(flags & TurnFlag::AiWeaponMode) && (flags == TurnFlag::AwaitInput || (flags & TurnFlag::Targeting));
}

void PlayingFrame(GameContext& ctx, GameDrawing& d) {
  GameState& s = ctx.state;
  d.board.DrawWatermark();
  UpdateMouse(ctx);
  if (ScrollsAtEdges(s.TurnFlags)) d.board.EdgeScroll();
  d.board.DrawBoard();
  RunTurnLogic(ctx);
  if (s.GameMode != ModePlaying) return; // the game was won this frame
  d.board.DrawIndicator();
  d.screens.DrawMoney();
  if (!(s.TurnFlags & TurnFlag::AiWeaponMode) && s.HoverCell > 0 && (s.TurnFlags & TurnFlag::Targeting))
    ShowTargetArea(ctx);
  RunWeaponBar(ctx);
  d.screens.DrawWeaponBar();
  if (s.HelpKeyDown) d.menus.DrawKeyHelp(MenuScreens::HelpPlace::Game);
  if (s.TurnFlags & TurnFlag::ViewFollow) FollowCurrentPlayer(ctx);
  d.screens.DrawFastForwardHint();
}

void SetupFrame(GameContext& ctx, GameDrawing& d) {
  GameState& s = ctx.state;
  RunSetupScreen(ctx);
  d.menus.DrawSetupScreen();
  d.menus.DrawSetupTexts();
  d.menus.DrawMiniMap(s.LayoutOffsetX + 87, s.LayoutOffsetY + 335);
  if (s.HelpKeyDown) d.menus.DrawKeyHelp(MenuScreens::HelpPlace::SetupScreen);
  // Sampled at the end here, so mouse state read earlier in this frame is still the previous
  // frame's.
  UpdateMouse(ctx);
  if (s.FadeInPending) FadeOut(s, d.layer, 0.1f);
}

void ResultsFrame(GameContext& ctx, GameDrawing& d) {
  GameState& s = ctx.state;
  // Collected before the drawing below, so the statistics shown are not a frame behind.
  if (s.StatsPending) CollectStatistics(ctx);
  d.screens.DrawResultsBackground();
  if (!s.WinnerBanner.Active) d.screens.DrawStatistics();
  if (s.HelpKeyDown) d.menus.DrawKeyHelp(MenuScreens::HelpPlace::Results);
  UpdateMouse(ctx);
}

} // namespace

void RunIntroFrame(GameContext& ctx, GameDrawing& drawing) {
  drawing.DrawBackdrop();
  drawing.menus.RunIntroFrame();
  UpdateMouse(ctx);
  StepCursorFrame(ctx);
  drawing.screens.DrawCursor();
}

void RunPhaseFrame(GameContext& ctx, GameDrawing& drawing) {
  GameState& s = ctx.state;
  // The results screen paints itself black from edge to edge: no backdrop under it.
  if (s.GameMode != ModeResults) drawing.DrawBackdrop();
  // The mode is read once per frame: a phase change made inside a case gets its own steps from the
  // next frame on.
  switch (s.GameMode) {
  case ModePlaying: PlayingFrame(ctx, drawing); break;
  case ModeBoardIntro:
    UpdateMouse(ctx);
    RunBoardIntro(ctx);
    drawing.screens.DrawFastForwardHint();
    break;
  case ModeSetup: SetupFrame(ctx, drawing); break;
  case ModeResults: ResultsFrame(ctx, drawing); break;
  default: break;
  }
  StepCursorFrame(ctx);
  drawing.screens.DrawCursor();
}

} // namespace vorla
