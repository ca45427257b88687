// The screen-entry fade, the intro's flash and the faint title.
#include "vorla/render/fades.h"

#include "vorla/render/blend_modes.h"
#include "vorla/render/quads.h"

namespace vorla {

void DrawWatermark(RenderLayer& layer) {
  layer.device.setTexture(layer.pictures.TitleTexture.get());
  SetFilter(layer, true);
  SetBlend(layer, true, 3);
  DrawQuad(layer, layer.quads.Watermark);
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
}

void DrawFlash(RenderLayer& layer) {
  SetBlend(layer, true, 1);
  DrawQuad(layer, layer.quads.FlashQuad);
  SetBlend(layer, false, 0);
}

// Runs one step of the fade per call, starting from the alpha the quad already has, so the quad
// itself carries the progress between frames. Away from the title screen it is drawn twice, first
// with the backdrop texture and then without one.
void FadeOut(GameState& s, RenderLayer& layer, float t) {
  using namespace vorla_platform;
  Quad& fade = layer.quads.FadeQuad;
  if (!layer.OnTitleScreen) layer.device.setTexture(layer.pictures.Backdrop.get());
  SetBlend(layer, true, 5);
  FadeQuadTowards(ColorGetAlpha(fade[0].color), 0, t, fade);
  DrawQuad(layer, fade);
  if (layer.OnTitleScreen) {
    DrawFlash(layer);
  } else {
    layer.device.setTexture(nullptr);
    DrawQuad(layer, fade);
  }
  SetBlend(layer, false, 0);
  // The top byte is the alpha. Once it reaches zero the quad gets its starting colour back for the
  // next fade, and the pending flag is cleared.
  if (fade[0].color >> 24 == 0) {
    for (TLVertex& v : fade) v.color = CreateColorRGB(0.568f, 0.37f, 0.3372f);
    s.FadeInPending = false;
  }
}

} // namespace vorla
