// The display's size and lifetime, and the start of each frame.
#include "vorla/render/frame.h"

namespace vorla {

void SetupDisplay(GameState& s, RenderLayer& layer) {
  // One invalid dimension replaces both, so the pair stays a matching size.
  if (s.ScreenWidth <= 0 || s.ScreenHeight <= 0) s.ScreenWidth = 800, s.ScreenHeight = 600;
  layer.display.setSize(s.ScreenWidth, s.ScreenHeight);
  layer.ScreenRect = {0, 0, s.ScreenWidth, s.ScreenHeight};
}

void BeginFrame(RenderLayer& layer) { layer.display.beginFrame(); }

void ReleaseDisplay(RenderLayer& layer) {
  layer.device.release();
  layer.pictures = Pictures{};
  layer.Sphere.clear();
}

// Only stores the new size; SetupDisplay must run afterwards to apply it. A width other than 800
// leads back to 800 x 600.
void ToggleResolution(GameState& s, RenderLayer& layer) {
  ReleaseDisplay(layer);
  if (s.ScreenWidth == 800) {
    s.ScreenWidth = 1024, s.ScreenHeight = 768;
  } else {
    s.ScreenWidth = 800, s.ScreenHeight = 600;
  }
}

} // namespace vorla
