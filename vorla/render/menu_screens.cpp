// Set-up of the menu screens' quads, glows and title glide, and the key help.
#include "vorla/render/menu_screens.h"

#include "vorla/render/blend_modes.h"
#include "vorla/render/player_colour.h"
#include "vorla/render/quads.h"
#include "vorla/rules/setup_screen.h"

namespace vorla {
namespace {

constexpr float kGlowAlpha = 0.25f;
constexpr float kGlowDelayMs = 100;
constexpr float kTitleFraction = 0.035f;

} // namespace

void MenuScreens::Setup() {
  GameState& s = m_dc.s;
  const float width = float(s.ScreenWidth), height = float(s.ScreenHeight);

  ArmMovingSprite(m_title, {-800, height / 2 - 32, 0}, {width / 2 - 128, height / 2 - 32, 0}, 256, 64,
                  kTitleFraction, true);
  BuildQuad(0, 0, 256, 64, 1, m_titleQuad);
  BuildQuad(25, 95, 215, 215, 0.25f, m_helpShadeQuad);

  BuildFrameAnim(m_slotGlow, true, 4, 1, 256, 256, kGlowAlpha, kGlowDelayMs, 256, 256, 1, 0, 0);
  BuildFrameAnim(m_arrowGlow, true, 1, 4, 256, 64, kGlowAlpha, kGlowDelayMs, 256, 64, 1, 0, 0);
  // The glow sheet is 144 texels wide; its picture is stretched to fill the texture.
  BuildFrameAnim(m_buttonGlow, true, 4, 1, 144, 256, kGlowAlpha, kGlowDelayMs, 144, 256, 1, 0, 0);
  m_slotGlowState = m_arrowGlowState = m_buttonGlowState = FrameAnimState{};

  for (int p = 1; p <= kMaxPlayers; ++p) {
    Quad& swatch = m_swatches[static_cast<size_t>(p)];
    BuildQuad(float(s.LayoutOffsetX + 726), float(s.LayoutOffsetY + 32 + 60 * (p - 1)), 32, 32, 1, swatch);
    for (TLVertex& v : swatch) v.color = PlayerColour(p, 0.1f);
  }
}

void MenuScreens::DrawKeyHelp(HelpPlace place) {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const Rect& source = layer.quads.KeystrokeRect;
  if (place == HelpPlace::SetupScreen) {
    Blit(layer.pictures.Keystroke, s.LayoutOffsetX + 295, s.LayoutOffsetY + 355, source);
    return;
  }
  // The shade lies 10 pixels left of and 5 above the picture.
  const int left = place == HelpPlace::Game ? 35 : s.LayoutOffsetX + 570;
  const int top = place == HelpPlace::Game ? 100 : s.LayoutOffsetY + 235;
  PlaceQuad(float(left - 10), float(top - 5), 215, 215, 0, m_helpShadeQuad, 0);
  // Whatever lies under the help goes on: darken it so the keys stay readable.
  layer.device.setTexture(layer.pictures.WhiteTexture.get());
  SetBlend(layer, true, 2);
  DrawQuad(layer, m_helpShadeQuad);
  SetBlend(layer, false, 0);
  layer.device.setTexture(nullptr);
  Blit(layer.pictures.Keystroke, left, top, source);
}

void MenuScreens::Blit(const SurfacePtr& picture, int x, int y, const Rect& source) {
  if (!picture) return;
  m_dc.layer.display.bltFast(x, y, *picture, source.left, source.top, source.right - source.left,
                             source.bottom - source.top);
}

} // namespace vorla
