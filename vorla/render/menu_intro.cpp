// The intro: the title glides in from the left with a spinning trail, lands
// with a bang where the set-up screen's faint title lies, and the screen
// flashes from two corners while a tinted veil fades away. A click skips it.
#include <cmath>

#include "vorla/render/blend_modes.h"
#include "vorla/render/fades.h"
#include "vorla/render/menu_screens.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

constexpr int kTitleTrail = 6;
constexpr int kTitleSpacing = 3;
constexpr float kTitleScale = 1.5f;
constexpr float kIntroFade = 0.05f;

// The flash weights the top-right and bottom-left corners (vertices 1 and 2).
void SetFlashCorners(Quad& flash, float rhw) {
  flash[1].rhw = flash[2].rhw = rhw;
}

} // namespace

void MenuScreens::RunIntroFrame() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  if (m_dc.input.LeftDown()) {
    m_dc.input.ReleaseLeft();
    EndIntro();
    return;
  }
  Surface* title = layer.pictures.TitleTexture.get();
  if (m_title.Active) {
    DrawMovingSprite(layer, m_title, m_titleQuad, title, kTitleTrail, kTitleSpacing, true, kTitleScale, 1);
    if (m_title.Active) return;
    // Landed this frame.
    PlaceSpriteAtRest(m_title, m_titleQuad, kTitleScale);
    SetFlashCorners(layer.quads.FlashQuad, 0.3f);
    s.FadeInPending = true;
    m_dc.sound.Play(Snd_Boom);
  }
  // The title stays at rest under the veil while it fades.
  layer.device.setTexture(title);
  SetFilter(layer, true);
  SetBlend(layer, true, 1);
  DrawQuad(layer, m_titleQuad);
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
  if (s.FadeInPending) {
    // The corners flash white (alpha 0.5) and die away with the veil, a
    // little behind it, instead of vanishing at full strength when it has gone.
    const float glow = std::sqrt(vorla_platform::ColorGetAlpha(layer.quads.FadeQuad[0].color));
    Quad& flash = layer.quads.FlashQuad;
    flash[1].color = flash[2].color = vorla_platform::CreateColorRGBA(glow, glow, glow, 0.5f);
    FadeOut(s, layer, kIntroFade);
  }
  if (!s.FadeInPending) EndIntro();
}

void MenuScreens::EndIntro() {
  GameState& s = m_dc.s;
  Quad& fade = m_dc.layer.quads.FadeQuad;
  // A skipped intro may leave the veil half faded: the set-up screen fades in from the start.
  for (TLVertex& v : fade) v.color = vorla_platform::CreateColorRGB(0.568f, 0.37f, 0.3372f);
  m_title.Active = false;
  s.FadeInPending = true;
  s.LeaveLoop = true;
  SetFlashCorners(m_dc.layer.quads.FlashQuad, 0.2f);
  s.GameMode = ModeSetup;
}

} // namespace vorla
