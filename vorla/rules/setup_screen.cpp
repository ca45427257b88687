/*
 * Runs the screen where players, teams and the board are chosen, and starts the game from it.
 * SetupLayout places the buttons, and RunSetupScreen then finds the one under the pointer on each
 * call and acts on a click. Slot changes go straight into the player records and the start cells,
 * so the board already shows the opening position when Begin is called. Begin clears what an
 * earlier game left and hands over to ModeBoardIntro.
 */
#include "vorla/rules/setup_screen.h"

#include <algorithm>

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/phases.h"

namespace vorla {
namespace {

void PlaceButton(GameState& s, int id, Rect source, int x, int y, const char* caption = "") {
  SetupButton& b = s.Buttons[static_cast<size_t>(id)];
  b.Source = source;
  b.X = s.LayoutOffsetX + x;
  b.Y = s.LayoutOffsetY + y;
  b.Caption = caption;
  // The hit box takes its size from the source picture. PointInRect leaves out the right and
  // bottom edges, so a button 100 wide placed at 50 covers 50 to 149, plus the layout offset.
  b.HitBox = {b.X, b.Y, b.X + (source.right - source.left), b.Y + (source.bottom - source.top)};
}

bool PointInRect(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int StartCell(const GameState& s, int p) { return s.StartCells[static_cast<size_t>(p)]; }

void ClickSlot(GameContext& ctx, int p) {
  GameState& s = ctx.state;
  PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  // A click steps through human, the five personalities, random and off, then back to human.
  const uint8_t next = player.ControlType >= 7 ? 0 : static_cast<uint8_t>(player.ControlType + 1);
  if (next == 7) {
    // With only two players in, switching this one off would leave a single player, so the slot
    // skips off and returns to human.
    if (AliveSlotCount(s) < 3) JoinSlot(s, p, 0);
    else SwitchSlotOff(s, p);
  } else {
    JoinSlot(s, p, next);
  }
  ctx.draw.RedrawMiniMap();
}

// A left click on a slot's team mark: no team, 1, 2, 3, no team again.
// Three teams are as many as seven players can fill with two each.
void CycleTeam(GameState& s, int p) {
  PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  if (!player.Alive) return; // the mark only counts for a player in the game
  player.Team = player.Team >= kMaxTeams ? 0 : player.Team + 1;
}

void ChangeBoard(GameContext& ctx, int board) {
  ctx.state.SelectedBoard = board;
  LoadBoard(ctx);
}

} // namespace

void SetupLayout(GameState& s) {
  // A cleared button has an empty hit box, which PointInRect cannot match, so ids that are not
  // placed below cannot be clicked.
  for (SetupButton& b : s.Buttons) b = SetupButton{};
  for (int i = 0; i < kMaxPlayers; ++i) {
    PlaceButton(s, ButtonFirstSlot + i, {0, 0, 220, 40}, 551, 30 + 60 * i);
    PlaceButton(s, ButtonFirstTeam + i, {0, 0, 21, 20}, 520, 40 + 60 * i);
  }
  PlaceButton(s, ButtonPreviousBoard, {0, 0, 37, 39}, 28, 230);
  PlaceButton(s, ButtonNextBoard, {39, 0, 76, 39}, 242, 230);
  PlaceButton(s, ButtonBuiltIn, {0, 0, 100, 25}, 50, 140);
  // Built-in boards are the board source the screen starts with; the button
  // stays pressed, so its text shows green.
  s.Buttons[ButtonBuiltIn].Pressed = 1;
  PlaceButton(s, ButtonBegin, {0, 0, 100, 40}, 365, 30, "Begin");
  PlaceButton(s, ButtonExit, {0, 0, 100, 40}, 365, 150, " Exit");
}

int ButtonAt(const GameState& s, int x, int y) {
  for (int id = 1; id <= ButtonLastTeam; ++id)
    if (PointInRect(s.Buttons[static_cast<size_t>(id)].HitBox, x, y)) return id;
  return 0;
}

int AliveSlotCount(const GameState& s) {
  int alive = 0;
  for (int p = 1; p <= kMaxPlayers; ++p) alive += s.Players[static_cast<size_t>(p)].Alive ? 1 : 0;
  return alive;
}

// Also serves a slot that is already in the game, whose start cell is simply filled afresh. The
// slot needs a start cell above 0, which RunSetupScreen checks before a click gets here.
void JoinSlot(GameState& s, int p, uint8_t controlType) {
  PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  player.ControlType = controlType;
  player.Alive = true;
  player.IsComputer = controlType >= 1;
  CellRecord& start = s.Cells[StartCell(s, p)];
  // One ball short of capacity: a capacity of 4 gives 3 balls, and a capacity of 0 gives none
  // rather than -1.
  start.Balls = std::max(0, start.Capacity - 1);
  start.Owner = p;
  player.BallsOnBoard = start.Balls;
  UpdateTile(s, StartCell(s, p));
}

void SwitchSlotOff(GameState& s, int p) {
  PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  player.Alive = false;
  player.IsComputer = false;
  player.ControlType = 7;
  player.BallsOnBoard = 0;
  CellRecord& start = s.Cells[StartCell(s, p)];
  start.Balls = 0;
  start.Owner = 0;
  // The same number UpdateTile gives for owner 0 with 0 balls.
  start.Tile = 0;
}

void RunSetupScreen(GameContext& ctx) {
  GameState& s = ctx.state;
  InputState& in = ctx.input;
  s.PrevHoverButton = s.HoverButton;
  s.HoverButton = ButtonAt(s, in.MouseX, in.MouseY);
  const int b = s.HoverButton;
  // Slot button ids serve directly as player numbers. The range test has to come first, since
  // StartCells has only 8 entries.
  const bool slot = b >= ButtonFirstSlot && b <= ButtonLastSlot && StartCell(s, b) > 0;

  if (b > 0 && in.RightDown()) {
    ctx.sound.Play(Snd_MenuPress);
    // The left button is released too, so pressing both at once does not also run the left-click
    // branch below.
    in.ReleaseLeft();
    in.ReleaseRight();
    s.Buttons[static_cast<size_t>(b)].Pressed = 1;
    // At least two players stay in the game; with only two left the right click changes nothing
    // here.
    if (slot && AliveSlotCount(s) > 2) {
      SwitchSlotOff(s, b);
      ctx.draw.RedrawMiniMap();
    } else if (b >= ButtonFirstTeam && b <= ButtonLastTeam) {
      s.Players[static_cast<size_t>(b - ButtonFirstTeam + 1)].Team = 0;
    }
  }
  if (b > 0 && in.LeftDown()) {
    ctx.sound.Play(Snd_MenuPress);
    in.ReleaseLeft();
    s.Buttons[static_cast<size_t>(b)].Pressed = 1;
    if (slot) ClickSlot(ctx, b);
    else if (b >= ButtonFirstTeam && b <= ButtonLastTeam) CycleTeam(s, b - ButtonFirstTeam + 1);
    else if (b == ButtonPreviousBoard) ChangeBoard(ctx, s.SelectedBoard <= 0 ? kBuiltinBoardCount - 1 : s.SelectedBoard - 1);
    else if (b == ButtonNextBoard) ChangeBoard(ctx, s.SelectedBoard + 1 >= kBuiltinBoardCount ? 0 : s.SelectedBoard + 1);
    else if (b == ButtonBuiltIn) ChangeBoard(ctx, 1);
    else if (b == ButtonBegin) Begin(ctx);
    else if (b == ButtonExit) s.LeaveLoop = true;
  }
  // The pressed look lasts while the click sound plays and the pointer is on some button. Ids
  // above ButtonNextBoard are not released here.
  if (!ctx.sound.IsPlaying(Snd_MenuPress) || s.HoverButton == 0)
    for (int id = 1; id <= ButtonNextBoard; ++id) s.Buttons[static_cast<size_t>(id)].Pressed = 0;
}

void Begin(GameContext& ctx) {
  GameState& s = ctx.state;
  ctx.draw.LoadBackdrop();
  ctx.sound.PlayMusic();
  // Must be set before the fast-forward test below: FastForwardOffered refuses in ModeSetup, so
  // FastForward would be switched off for computer-only games too.
  s.GameMode = ModeBoardIntro;
  s.TurnFlags = TurnFlag::TurnEndWait | TurnFlag::ViewFollow;
  s.Round = 1;
  // Whatever the last game left half done (it may have been left mid-chain
  // or mid-elimination) must not leak into this one.
  s.EliminatedPlayer = 0;
  s.ChainBonus = 0;
  s.SelectedWeapon = 0;
  s.WeaponUsesLeft = 1;
  s.ShowWinner = false;
  // A fast-forward chosen while computers played alone stays on for their
  // next game, but not into a game someone plays.
  if (!FastForwardOffered(s)) s.FastForward = false;
  s.BlockHitsRunning = 0;
  for (EffectSlot& hit : s.BlockHits) hit = EffectSlot{};
  // While this banner is active RunElimination only advances it, so no player is checked until it
  // has run out.
  s.EliminationBanner.Active = true;
  s.EliminationBanner.CurrentStep = 0;
  s.TurnEndTick = s.ChainStepTick = ctx.TickCount();
  // The view opens at the start cell of the lowest-numbered living player.
  for (int p = 1; p <= kMaxPlayers; ++p) {
    if (!s.Players[static_cast<size_t>(p)].Alive) continue;
    const CellRecord& start = s.Cells[StartCell(s, p)];
    s.View.left = RoundHalfEven(start.ViewX);
    s.View.top = RoundHalfEven(start.ViewY);
    s.View.right = s.View.left + s.ScreenWidth;
    s.View.bottom = s.View.top + s.ScreenHeight;
    break;
  }
  for (int p = 1; p <= kMaxPlayers; ++p) {
    PlayerRecord& player = s.Players[static_cast<size_t>(p)];
    // The draw replaces the 6, so the slot keeps the drawn personality from here on and is no
    // longer random.
    if (player.ControlType == 6) player.ControlType = static_cast<uint8_t>(ctx.RandomInt(1, 5));
    player.WeaponsUsed = 0; // a statistic of this game, not of the session
    player.ViewLerp = player.IsComputer ? 0.1f : 0.075f;
  }
  LayoutCells(ctx, true);
  for (int i = 1; i <= kCellCount; ++i) ctx.draw.RedrawCell(i);
  ctx.sound.Play(Snd_PlayerChange);
}

} // namespace vorla
