// Set-up of the game screens' quads, the money counter, the banners and the
// drawn cursor. The weapon bar and the results screens are in
// screens_weapon_bar.cpp and screens_results.cpp.
#include "vorla/render/game_screens.h"

#include "vorla/render/blend_modes.h"
#include "vorla/render/blit_clipped.h"
#include "vorla/render/player_colour.h"
#include "vorla/render/quads.h"
#include "vorla/render/screens_texts.h"

namespace vorla {
namespace {

// A 32 x 32 picture at (left, top) over its shadow, which darkens the same
// shape 8 pixels right and down by the quad's alpha.
void DrawWithShadow(RenderLayer& layer, Surface* texture, Quad& quad, float left, float top) {
  layer.device.setTexture(texture);
  PlaceQuad(left + 8, top + 8, 32, 32, 0, quad, 0);
  SetBlend(layer, true, 2);
  DrawQuad(layer, quad);
  SetBlend(layer, false, 0);
  PlaceQuad(left, top, 32, 32, 0, quad, 0);
  DrawQuad(layer, quad);
  layer.device.setTexture(nullptr);
}

// The money glyph of a character: 1-9 the digits, 10 "0", 11 ",", 12 "$".
int GlyphCode(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  if (c == ',') return 11;
  return 12;
}

// The banner rows: players 1-3 on rows 1-3 of the first sheet (row 0 is the
// elimination banner), players 4-7 on rows 0-3 of the second.
Surface* PlayerBannerTexture(const Pictures& pictures, int player) {
  return (player <= 3 ? pictures.Text1Texture : pictures.Text2Texture).get();
}
float PlayerBannerRow(int player) { return float(player % 4) * 0.25f; }

} // namespace

void GameScreens::Setup() {
  SetupMoneyGlyphs();
  BuildQuad(0, 0, 256, 64, 0.75f, m_playerBannerQuad);
  BuildQuad(0, 0, 144, 36, 0.75f, m_eliminationBannerQuad);
  SetQuadUV(0, 0, 1, 0.25f, m_eliminationBannerQuad);
  BuildQuad(0, 0, 320, 160, 0.1f, m_winnerQuad);
  PlaceSpriteAtRest(m_dc.s.WinnerBanner, m_winnerQuad, 1);
  SetupBarQuads();
  SetupStatisticsQuads();
  BuildQuad(0, 0, 32, 32, 0.75f, m_cursorQuad);
  BuildQuad(0, 0, 32, 32, 0.75f, m_carryQuad);
}

void GameScreens::SetupMoneyGlyphs() {
  const float right = float(m_dc.s.ScreenWidth);
  for (int i = 1; i <= kMoneyChars; ++i) {
    Quad& quad = m_digitQuads[size_t(i)];
    BuildQuad(0, 0, 32, 32, 0.75f, quad);
    PlaceQuad(right - 317 + 26.0f * float(i), 18, 40, 40, 0, quad, 0);
  }
  // Two rows of six 40 x 40 glyphs: codes 1-6 on top, 7-12 below.
  for (int code = 1; code <= kGlyphCount; ++code) {
    const int column = (code - 1) % 6, row = (code - 1) / 6;
    m_glyphU[size_t(code)] = float(column) * 0.15625f;
    m_glyphV[size_t(code)] = float(row) * 0.4f;
    m_glyphRects[size_t(code)] = {column * 40, row * 40, (column + 1) * 40, (row + 1) * 40};
  }
}

void GameScreens::ColoursForPlayer(int player) {
  const ColourWord colour = PlayerColour(player, 0.75f);
  for (TLVertex& v : m_carryQuad) v.color = colour;
}

void GameScreens::DrawMoney() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const Pictures& pictures = layer.pictures;
  if (!pictures.TextTexture || !pictures.TextSheet) return;
  PlayerRecord& player = s.Players[size_t(s.CurrentPlayer) % s.Players.size()];
  if (player.Money > kMoneyCap) player.Money = kMoneyCap;
  const std::string text = FormatMoney(player.Money);
  for (int i = 1; i <= kMoneyChars && size_t(i) <= text.size(); ++i) {
    const size_t code = size_t(GlyphCode(text[size_t(i - 1)]));
    Quad& shadow = m_digitQuads[size_t(i)];
    // The keyed background of the glyph is not drawn, so mode 2 darkens a
    // glyph-shaped patch under where the glyph lands.
    layer.device.setTexture(pictures.TextTexture.get());
    SetBlend(layer, true, 2);
    SetQuadUV(m_glyphU[code], m_glyphV[code], 0.15234375f, 0.405f, shadow);
    DrawQuad(layer, shadow);
    SetBlend(layer, false, 0);
    layer.device.setTexture(nullptr);
    BlitClipped(layer, s.ScreenWidth - 325 + 26 * i, 10, 40, 40, *pictures.TextSheet, 1, m_glyphRects[code]);
  }
}

void GameScreens::DrawPlayerBanner() {
  const GameState& s = m_dc.s;
  const int player = s.EliminatedPlayer != 0 ? s.EliminatedPlayer : s.CurrentPlayer;
  if (player < 1 || player > kMaxPlayers) return;
  SetQuadUV(0, PlayerBannerRow(player), 1, 0.25f, m_playerBannerQuad);
  DrawSpriteTrail(m_dc.layer, s.PlayerBanner, m_playerBannerQuad, PlayerBannerTexture(m_dc.layer.pictures, player),
                  8, 2, false, 0);
}

void GameScreens::DrawEliminationBanner() {
  DrawSpriteTrail(m_dc.layer, m_dc.s.EliminationBanner, m_eliminationBannerQuad,
                  m_dc.layer.pictures.Text1Texture.get(), 8, 1, false, 2);
}

void GameScreens::DrawCursor() {
  RenderLayer& layer = m_dc.layer;
  const InputState& in = m_dc.input;
  const float x = float(in.MouseX), y = float(in.MouseY);
  const int frame = in.CursorFrame >= 1 && in.CursorFrame <= 8 ? in.CursorFrame : 1;
  SetQuadUV(float(frame - 1) * 0.125f, 0, 0.125f, 1, m_cursorQuad);
  // The picture's centre is the hot spot.
  DrawWithShadow(layer, layer.pictures.MouseTexture.get(), m_cursorQuad, x - 16, y - 16);
  if (ShowsCarriedBall(m_dc.s, in, m_dc.Now()))
    DrawWithShadow(layer, layer.pictures.BallTexture.get(), m_carryQuad, x - 42, y - 36);
}

} // namespace vorla
