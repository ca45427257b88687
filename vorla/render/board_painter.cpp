// The board and what marks it: the window onto the board picture, edge
// scrolling, the fly-in, the hover glow, target and preview markers and the
// placement indicator. The effect animations are in board_effects.cpp.
#include "vorla/render/board_painter.h"

#include <algorithm>

#include "vorla/render/blend_modes.h"
#include "vorla/render/fades.h"
#include "vorla/render/player_colour.h"
#include "vorla/render/quads.h"
#include "vorla/rules/board_setup.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

constexpr int kEdgeScrollStep = 8;
// The glow steps only when more than 99 ms have passed, so a frame stays for at least 100 ms.
constexpr uint32_t kHoverFrameMs = 99;
// Frames 1 to 15 take turns; Setup also builds frame 0, which the wrap in DrawHoverGlow never
// returns to.
constexpr int kHoverFrameCount = 15;
constexpr float kIndicatorBallAlpha = 0.25f;

// The tile rectangle of a cell, or nullptr for a tile number the sheet lacks.
const Rect* TileRectOf(const RenderLayer& layer, int tile) {
  return tile >= kFirstTileRect && tile <= kLastTileRect ? &layer.TileRects[tile] : nullptr;
}

} // namespace

// Needs the pictures loaded and the screen size set first: the tile footprint is read from the
// sheet, and the scroll tables take their lengths from the width and height.
void BoardPainter::Setup() {
  const GameState& s = m_dc.s;
  for (int k = 0; k < 16; ++k) {
    Quad& q = m_hoverFrames[static_cast<size_t>(k)];
    BuildQuad(0, 0, 64, 64, 1, q);
    // The sheet holds 4 x 4 frames: k = 6 gives the offsets 0.25 and 0.5.
    SetQuadUV(0.25f * float(k / 4), 0.25f * float(k % 4), 0.25f, 0.25f, q);
  }
  m_hoverFrame = 1;
  m_hoverFrameTick = 0;
  BuildQuad(0, 0, 64, 64, 1, m_targetQuad);
  for (int i = 1; i <= 4; ++i) {
    // Balls 1 to 4 start at x = 15, 50, 85 and 120.
    const float x = float(15 + 35 * (i - 1));
    BuildQuad(x, 11, 32, 32, 0.75f, m_indicatorBalls[static_cast<size_t>(i)]);
    // The shadow lies 8 pixels right of and below its ball.
    BuildQuad(x + 8, 19, 32, 32, 0.75f, m_indicatorShadows[static_cast<size_t>(i)]);
  }
  for (Quad& star : m_starQuads) BuildQuad(0, 0, 36, 36, 0.75f, star);
  m_starArrivals.fill(FrameAnimState{});
  m_fireDirections.fill(1);
  BuildAnimations();
  BuildEdgeScroll();
  m_picture.Setup(m_dc.layer.pictures.BoardTiles.get(), m_dc.layer.TileRects);
  // After a resolution change in a game the quads keep the player's colours.
  if (s.CurrentPlayer >= 1 && s.CurrentPlayer <= kMaxPlayers) ColoursForPlayer(s.CurrentPlayer);
}

// Each table holds one scroll step per pointer pixel, zero except at its two ends: at a width of
// 800, x = 0 gives -8, x = 799 gives 8 and the rest give 0. The minimum length of 1 keeps front()
// and back() valid when a screen dimension is zero.
void BoardPainter::BuildEdgeScroll() {
  const GameState& s = m_dc.s;
  m_edgeScrollX.assign(static_cast<size_t>(std::max(s.ScreenWidth, 1)), 0);
  m_edgeScrollY.assign(static_cast<size_t>(std::max(s.ScreenHeight, 1)), 0);
  m_edgeScrollX.front() = -kEdgeScrollStep;
  m_edgeScrollX.back() = kEdgeScrollStep;
  m_edgeScrollY.front() = -kEdgeScrollStep;
  m_edgeScrollY.back() = kEdgeScrollStep;
}

// The indicator balls carry the alpha of 0.25 all the time. DrawIndicator makes it count for the
// placed balls by blending them, and draws the remaining ones with blending off.
void BoardPainter::ColoursForPlayer(int player) {
  const ColourWord glow = PlayerColour(player, 0);
  for (Quad& q : m_hoverFrames)
    for (TLVertex& v : q) v.color = glow;
  const ColourWord ball = PlayerColour(player, kIndicatorBallAlpha);
  for (Quad& q : m_indicatorBalls)
    for (TLVertex& v : q) v.color = ball;
}

void BoardPainter::DrawCellToBoard(int cell, bool erase) {
  RenderLayer& layer = m_dc.layer;
  Surface* board = layer.pictures.BoardSurface.get();
  const Surface* tiles = layer.pictures.BoardTiles.get();
  if (!board || cell < 1 || cell > kCellCount) return;
  const CellRecord& c = m_dc.s.Cells[cell];
  if (c.Exists) {
    const Rect* source = TileRectOf(layer, c.Tile);
    // A tile number without a rectangle leaves the square as it was.
    if (tiles && source) m_picture.PaintTile(*board, *tiles, *source, c.HomeRect.left, c.HomeRect.top);
    return;
  }
  // A missing cell's rectangles are moved off the board, so its square is
  // found from its place on the grid.
  if (erase) {
    const Rect home = HomeRectOf(cell);
    m_picture.EraseTile(*board, home.left, home.top);
  }
}

void BoardPainter::ClearBoard() {
  Surface* board = m_dc.layer.pictures.BoardSurface.get();
  if (board) board->fillRect(0, 0, board->width(), board->height(), 0);
}

// Each axis is moved and checked on its own, so the view can still slide along one edge while the
// other axis is at its limit. A step past a limit is undone whole, not shortened: with a right
// limit of 1000, a right edge at 996 tries 1004 and returns to 996.
void BoardPainter::EdgeScroll() {
  GameState& s = m_dc.s;
  const auto step = [](const std::vector<int>& table, int at) {
    // A pointer position outside the table gives no step.
    return at >= 0 && static_cast<size_t>(at) < table.size() ? table[static_cast<size_t>(at)] : 0;
  };
  const int dx = step(m_edgeScrollX, m_dc.input.MouseX), dy = step(m_edgeScrollY, m_dc.input.MouseY);
  s.View.left += dx, s.View.right += dx;
  if (s.View.right < s.ViewLimits[0] || s.View.right > s.ViewLimits[1]) s.View.left -= dx, s.View.right -= dx;
  s.View.top += dy, s.View.bottom += dy;
  if (s.View.bottom < s.ViewLimits[2] || s.View.bottom > s.ViewLimits[3]) s.View.top -= dy, s.View.bottom -= dy;
}

void BoardPainter::DrawWatermark() { vorla::DrawWatermark(m_dc.layer); }

void BoardPainter::DrawBoard() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  if (Surface* board = layer.pictures.BoardSurface.get()) {
    const Rect& all = layer.quads.BoardRect;
    // The board rectangle is shifted by the view and cut to the screen; adding the view back gives
    // the source corner. With View.left = -20 and a board starting at 0, the copy starts at screen
    // x = 20 and reads from board x = 0.
    const int left = std::max(all.left - s.View.left, layer.ScreenRect.left);
    const int top = std::max(all.top - s.View.top, layer.ScreenRect.top);
    const int right = std::min(all.right - s.View.left, layer.ScreenRect.right);
    const int bottom = std::min(all.bottom - s.View.top, layer.ScreenRect.bottom);
    if (left < right && top < bottom)
      layer.display.bltFast(left, top, *board, left + s.View.left, top + s.View.top, right - left, bottom - top);
  }
  SetBlend(layer, true, 1);
  SetFilter(layer, true);
  // DrawFires and DrawSplashes bind no texture themselves, so each needs its sheet set here first.
  layer.device.setTexture(layer.pictures.LightFire.get());
  DrawFires();
  layer.device.setTexture(layer.pictures.Water.get());
  DrawSplashes();
  layer.device.setTexture(nullptr);
  SetFilter(layer, false);
  SetBlend(layer, false, 0);
  // DrawHoverGlow and ShowTargetArea read the HoverCell left by this call, so they depend on it
  // having run.
  FindHoverCell(s, m_dc.input.MouseX, m_dc.input.MouseY);
}

void BoardPainter::DrawFlyIn() {
  DrawWatermark();
  const GameState& s = m_dc.s;
  for (const int cell : VisibleCells(s, s.View.left, s.View.top))
    if (s.Cells[cell].Exists) BlitCell(cell);
}

// Draws at DrawRect, which can differ from the HomeRect used for the board picture. The cell
// number is not checked here.
void BoardPainter::BlitCell(int cell) {
  RenderLayer& layer = m_dc.layer;
  const GameState& s = m_dc.s;
  const CellRecord& c = s.Cells[cell];
  const Rect* source = TileRectOf(layer, c.Tile);
  Surface* tiles = layer.pictures.BoardTiles.get();
  if (!source || !tiles) return;
  const Rect at{c.DrawRect.left - s.View.left, c.DrawRect.top - s.View.top, c.DrawRect.right - s.View.left,
                c.DrawRect.bottom - s.View.top};
  const Rect& screen = layer.ScreenRect;
  // With at.left = -10 and a screen starting at 0, left becomes 0, the source starts 10 pixels
  // into the tile and at most 54 of its 64 columns are copied. The size limits below also keep the
  // read inside the tile if DrawRect is larger than it.
  const int left = std::max(at.left, screen.left), top = std::max(at.top, screen.top);
  const int right = std::min(at.right, screen.right), bottom = std::min(at.bottom, screen.bottom);
  if (left >= right || top >= bottom) return;
  // Trim the tile by what the screen edges cut off the destination.
  layer.display.bltFast(left, top, *tiles, source->left + (left - at.left), source->top + (top - at.top),
                        std::min(right - left, source->right - source->left - (left - at.left)),
                        std::min(bottom - top, source->bottom - source->top - (top - at.top)));
}

void BoardPainter::DrawHoverGlow() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  if (s.HoverCell <= 0) return;
  const uint32_t now = m_dc.Now();
  // The unsigned difference stays right when the tick counter wraps. A late frame still moves the
  // glow by one step only.
  if (now - m_hoverFrameTick > kHoverFrameMs) {
    m_hoverFrameTick = now;
    m_hoverFrame = m_hoverFrame >= kHoverFrameCount ? 1 : m_hoverFrame + 1;
  }
  Quad& frame = m_hoverFrames[static_cast<size_t>(m_hoverFrame)];
  PlaceQuad(ScreenX(s.HoverCell, 0), ScreenY(s.HoverCell, 0), 64, 64, 0, frame, 0);
  layer.device.setTexture(layer.pictures.GameCursor.get());
  SetBlend(layer, true, 1);
  DrawQuad(layer, frame);
  SetBlend(layer, false, 0);
  layer.device.setTexture(nullptr);
}

// The caller sets the texture and blend mode; the markers share one quad, which is moved before
// each draw.
void BoardPainter::DrawTargetMarker(int cell) {
  const GameState& s = m_dc.s;
  const CellRecord& c = s.Cells[cell];
  PlaceQuad(c.HomePos.x - float(s.View.left), c.HomePos.y - float(s.View.top), 64, 64, 0, m_targetQuad, 0);
  DrawQuad(m_dc.layer, m_targetQuad);
}

void BoardPainter::ShowTargetArea() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  layer.device.setTexture(layer.pictures.TargetHex.get());
  SetBlend(layer, true, 5);
  for (const int32_t cell : TargetAreaCells(s, s.SelectedWeapon, s.HoverCell)) {
    // The first zero ends the list.
    if (cell == 0) break;
    DrawTargetMarker(cell);
  }
  SetBlend(layer, false, 0);
  layer.device.setTexture(nullptr);
}

void BoardPainter::DrawPreviewMark(int cell, const std::string& chance, const std::string& team) {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  layer.device.setTexture(layer.pictures.TargetHex.get());
  SetBlend(layer, true, 5);
  DrawTargetMarker(cell);
  SetBlend(layer, false, 0);
  layer.device.setTexture(nullptr);
  const CellRecord& c = s.Cells[cell];
  const float x = c.CentreX - float(s.View.left), y = c.CentreY - float(s.View.top);
  if (!chance.empty()) m_dc.text.DrawString(x - 17, y - 10, chance, 1, kTextWhite, 0, kTextShadow, false);
  if (!team.empty()) m_dc.text.DrawString(x - 65, y + 7, team, 0.5f, kTextWhite, 0, 0, false);
}

void BoardPainter::DrawIndicator() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  if (s.CurrentPlayer < 0 || s.CurrentPlayer > kMineOwner) return;
  const int n = s.Players[static_cast<size_t>(s.CurrentPlayer)].BallsLeft;
  // Outside 1 to 4 nothing is drawn. With n = 3, ball 4 is drawn faded, then shadows 1 to 3, then
  // balls 1 to 3 over them.
  if (n < 1 || n > 4) return;
  layer.device.setTexture(layer.pictures.BallTexture.get());
  if (n < 4) {
    // The balls already placed this turn, faded to a quarter of the colour.
    SetFilter(layer, true);
    SetBlend(layer, true, 5);
    for (int i = n + 1; i <= 4; ++i) DrawQuad(layer, m_indicatorBalls[static_cast<size_t>(i)]);
    SetBlend(layer, false, 0);
    SetFilter(layer, false);
  }
  SetBlend(layer, true, 2);
  for (int i = 1; i <= n; ++i) DrawQuad(layer, m_indicatorShadows[static_cast<size_t>(i)]);
  SetBlend(layer, false, 0);
  for (int i = 1; i <= n; ++i) DrawQuad(layer, m_indicatorBalls[static_cast<size_t>(i)]);
  layer.device.setTexture(nullptr);
}

// Follows DrawRect, so an effect placed with it stays on a cell that is away from its home square.
// The cell must be a valid index.
float BoardPainter::ScreenX(int cell, float dx) const {
  return float(m_dc.s.Cells[cell].DrawRect.left - m_dc.s.View.left) + dx;
}

float BoardPainter::ScreenY(int cell, float dy) const {
  return float(m_dc.s.Cells[cell].DrawRect.top - m_dc.s.View.top) + dy;
}

} // namespace vorla
