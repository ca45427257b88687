// The results screen: a black, faintly gridded background, the winner banner
// after a won game, and the statistics table of every player on the board.
#include <string>
#include <vector>

#include "vorla/render/blend_modes.h"
#include "vorla/render/game_screens.h"
#include "vorla/render/menu_screens.h"
#include "vorla/render/player_colour.h"
#include "vorla/render/quads.h"
#include "vorla/render/screens_texts.h"

namespace vorla {
namespace {

// The faint green of the table's stripes.
ColourWord TableShade() { return PlayerColour(2, 0.03f); }

// Replaces the whole colour word, alpha included, so it has to follow BuildQuad, which writes its
// own colour into every corner.
void Colour(Quad& quad, ColourWord colour) {
  for (TLVertex& v : quad) v.color = colour;
}

} // namespace

// The layout offsets are read here and not when the table is drawn, so the balls and stripes keep
// these positions until this runs again, while the texts follow the offsets every frame.
void GameScreens::SetupStatisticsQuads() {
  const float x = float(m_dc.s.LayoutOffsetX), y = float(m_dc.s.LayoutOffsetY);
  for (int p = 1; p <= kMaxPlayers; ++p) {
    Quad& ball = m_statsBalls[size_t(p)];
    // Player 1's ball sits at y + 235 and each further one 50 pixels lower. DrawStatisticsRow uses
    // the same step, with its text 6 pixels below the ball's top.
    BuildQuad(x + 13, y + 235 + 50.0f * float(p - 1), 32, 32, 0.75f, ball);
    Colour(ball, PlayerColour(p, 0.75f));
  }
  // Stripes behind every other player row and behind every other column.
  for (size_t i = 0; i < m_statsRowBoxes.size(); ++i) {
    // A step of 100 is two player rows: box 0 covers y + 227 to y + 277 behind player 1, box 1
    // lies behind player 3.
    BuildQuad(x, y + 227 + 100.0f * float(i), 820, 50, 0.03f, m_statsRowBoxes[i]);
    Colour(m_statsRowBoxes[i], TableShade());
  }
  for (size_t i = 0; i < m_statsColumnBoxes.size(); ++i) {
    // Box 0 spans x + 183 to x + 308 behind the money figures, and box 1 spans x + 433 to x + 558
    // behind the board control figures.
    BuildQuad(x + 183 + 250.0f * float(i), y + 185, 125, 405, 0.03f, m_statsColumnBoxes[i]);
    Colour(m_statsColumnBoxes[i], TableShade());
  }
}

// Drawn from back to front: the dark screen, the grid blended over it, then the banner. Blend,
// filter and texture are put back before the banner, which sets its own.
void GameScreens::DrawResultsBackground() {
  RenderLayer& layer = m_dc.layer;
  layer.device.setTexture(layer.pictures.WhiteTexture.get());
  SetFilter(layer, true);
  SetBlend(layer, false, 0);
  // Drawn with blending off, so it covers what was on the screen before.
  DrawQuad(layer, layer.quads.DimScreen); // its vertex colour is all but black
  layer.device.setTexture(layer.pictures.GridTexture.get());
  SetBlend(layer, true, 3);
  DrawQuad(layer, layer.quads.TiledScreen);
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
  // This compares the whole flag word, so GameWon combined with any other flag shows no banner.
  if (m_dc.s.TurnFlags == TurnFlag::GameWon) DrawWinnerBanner();
}

// Works in two stages: while the banner is active each call moves it a step and draws its trail;
// once it has stopped, the resting quad and the winner's name are drawn.
void GameScreens::DrawWinnerBanner() {
  RenderLayer& layer = m_dc.layer;
  MovingSprite& banner = m_dc.s.WinnerBanner;
  Surface* picture = layer.pictures.Winner.get();
  if (banner.Active) {
    // Only the drawing moves this banner; it lands in place when it stops.
    DrawMovingSprite(layer, banner, m_winnerQuad, picture, 6, 3, false, 1, 1);
    // The trail leaves m_winnerQuad at the last copy it drew, so the quad is moved to the end of
    // the path once, on the call that stops the banner. Later calls draw it there without placing
    // it again.
    if (!banner.Active) PlaceSpriteAtRest(banner, m_winnerQuad, 1);
    return;
  }
  layer.device.setTexture(picture);
  SetFilter(layer, true);
  SetBlend(layer, true, 3);
  DrawQuad(layer, m_winnerQuad);
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
  DrawWinnerName();
}

// The winners are the players still alive; with none, nothing is drawn. The team number comes from
// the first winner, which relies on all survivors sharing a team.
void GameScreens::DrawWinnerName() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  std::vector<int> winners;
  for (int p = 1; p <= kMaxPlayers; ++p)
    if (s.Players[size_t(p)].Alive) winners.push_back(p);
  if (winners.empty()) return;
  const PlayerRecord& first = s.Players[size_t(winners.front())];
  // One winner goes by its number and kind; team mates win together as their team.
  const std::string name = winners.size() == 1
                               ? "Player " + std::to_string(winners.front()) + " - " + PlayerKindName(s, first)
                               : "Team " + std::to_string(first.Team);
  // Balls and name centred under the banner's word, on the dark band below it.
  constexpr float kBall = 32, kBallGap = 4, kCharWidth = 9;
  // Two winners of team 1 give 2 x 36 + 9 x 6 = 126 pixels, so the line starts 63 pixels left of
  // the centre.
  const float width = float(winners.size()) * (kBall + kBallGap) + kCharWidth * float(name.size());
  const float centre = float(s.LayoutOffsetX + 460), top = float(s.LayoutOffsetY + 148);
  float x = centre - width / 2;
  layer.device.setTexture(layer.pictures.BallTexture.get());
  SetBlend(layer, false, 0);
  for (const int p : winners) {
    Quad& ball = m_winnerBalls[size_t(p)];
    // Rebuilt on every call, since the start of the line depends on how many won and how long the
    // name is.
    BuildQuad(x, top, kBall, kBall, 1, ball);
    Colour(ball, PlayerColour(p, 1));
    DrawQuad(layer, ball);
    x += kBall + kBallGap;
  }
  layer.device.setTexture(nullptr);
  // x has moved past the last ball and its gap, so the name follows directly.
  m_dc.text.DrawString(x, top + 6, name, 1, kTextWhite, 0, kTextShadow, false);
}

// The stripes are blended over the balls, and the texts come last so that nothing tints them.
// DrawMiniMap runs first, before this method sets the texture and blend it needs.
void GameScreens::DrawStatistics() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  m_menus.DrawMiniMap(s.LayoutOffsetX + 20, s.LayoutOffsetY + 5);
  layer.device.setTexture(layer.pictures.BallTexture.get());
  SetBlend(layer, false, 0);
  for (int p = 1; p <= kMaxPlayers; ++p) DrawQuad(layer, m_statsBalls[size_t(p)]);
  layer.device.setTexture(nullptr);
  SetBlend(layer, true, 5);
  for (const Quad& box : m_statsRowBoxes) DrawQuad(layer, box);
  for (const Quad& box : m_statsColumnBoxes) DrawQuad(layer, box);
  SetBlend(layer, false, 0);
  // Balls are drawn for all player numbers, but figures only for players with a start cell on this
  // board.
  for (int p = 1; p <= kMaxPlayers; ++p)
    if (s.StartCells[size_t(p)] > 0) DrawStatisticsRow(p);
  DrawStatisticsHeaders();
}

void GameScreens::DrawStatisticsRow(int player) {
  const GameState& s = m_dc.s;
  const PlayerRecord& p = s.Players[size_t(player)];
  TextPainter& text = m_dc.text;
  // Player 1's row lies at offset 241, each further one 50 lower.
  const float x = float(s.LayoutOffsetX), y = float(s.LayoutOffsetY + 191 + 50 * player);
  // Who plays and in which team follow whether the player is still in; the figures are always grey.
  const uint32_t colour = p.Alive ? kTextWhite : kTextGrey;
  text.DrawString(x + 58, y, PlayerKindName(s, p), 1, colour, 0, 0, false);
  // Teams count from 1, and a lower value leaves the number out. For a player who is out it sits
  // one pixel further right and down.
  if (p.Team >= 1)
    text.DrawString(x + (p.Alive ? -60.0f : -59.0f), y - (p.Alive ? 3.0f : 2.0f), std::to_string(p.Team), 0.5f,
                    colour, 0, 0, false);
  text.DrawString(x + 197, y, std::to_string(p.Money), 1, kTextGrey, 0, 0, false);
  text.DrawString(x + 322, y, std::to_string(p.StatBalls), 1, kTextGrey, 0, 0, false);
  text.DrawString(x + 447, y, std::to_string(p.StatCells) + " / " + std::to_string(s.BoardCellCount), 1, kTextGrey,
                  0, 0, false);
  text.DrawString(x + 572, y, std::to_string(p.WeaponsUsed), 1, kTextGrey, 0, 0, false);
  text.DrawString(x + 697, y, std::to_string(p.RoundsSurvived), 1, kTextGrey, 0, 0, false);
}

void GameScreens::DrawStatisticsHeaders() {
  const GameState& s = m_dc.s;
  struct Header {
    int x, y;
    const char* text;
  };
  // Positions are relative to the layout offset. Two-line captions use y 184 and 204; the
  // single-line one sits between them at 192.
  static constexpr Header kHeaders[] = {
      {217, 192, "Money"},   {322, 184, "# of Balls"}, {328, 204, "on Board"}, {469, 184, "Board"},
      {465, 204, "Control"}, {582, 184, "Weapons"},    {597, 204, "Used"},     {709, 184, "Rounds"},
      {705, 204, "Survived"}};
  for (const Header& h : kHeaders)
    m_dc.text.DrawString(float(s.LayoutOffsetX + h.x), float(s.LayoutOffsetY + h.y), h.text, 1, kTextWhite, 0, 0,
                         false);
  // The table can also be opened during a game, so the key hint depends on whether the game is
  // won.
  const bool won = s.TurnFlags == TurnFlag::GameWon;
  m_dc.text.DrawString(float(s.LayoutOffsetX + 565), float(s.LayoutOffsetY + 15),
                       won ? "F9 - Exit to Main Menu" : "F3 - Exit back to Game", 1, kTextWhite, 0, 0, false);
}

} // namespace vorla
