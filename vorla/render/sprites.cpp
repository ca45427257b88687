// Frames of sprite sheets and the trails of gliding sprites.
#include "vorla/render/sprites.h"

#include "vorla/render/blend_modes.h"
#include "vorla/render/blit_clipped.h"
#include "vorla/render/quads.h"
#include "vorla/rules/arithmetic.h"

namespace vorla {

// The size arguments depend on the mode: in quad mode they give the whole sheet, which is divided
// by columns and rows; in rectangle mode they give one frame. The offsets likewise are texture
// coordinates in the first and pixels in the second.
void BuildFrameAnim(FrameAnim& anim, bool quadMode, int rows, int columns, float sheetWidth, float sheetHeight,
                    float alpha, float delay, float textureWidth, float textureHeight, float scale, float xOffset,
                    float yOffset) {
  anim.RectMode = !quadMode;
  // The count is held in a byte and sizes the vectors below, so rows x columns must not exceed
  // 255.
  anim.FrameCount = static_cast<uint8_t>(rows * columns);
  anim.Delay = static_cast<uint32_t>(RoundHalfEven(delay));
  // One entry more than there are frames: frames count from 1 and entry 0 stays blank. Only the
  // list of the chosen mode is filled.
  anim.Quads.assign(quadMode ? anim.FrameCount + 1u : 0u, Quad{});
  anim.Rects.assign(quadMode ? 0u : anim.FrameCount + 1u, Rect{});
  if (quadMode) {
    // A 256-wide sheet of 4 columns in a 512-wide texture gives FrameU 0.125 and FrameW 64.
    anim.FrameU = sheetWidth / float(columns) / textureWidth;
    anim.FrameV = sheetHeight / float(rows) / textureHeight;
    anim.FrameW = sheetWidth / float(columns);
    anim.FrameH = sheetHeight / float(rows);
    anim.DrawW = anim.FrameW * scale;
    anim.DrawH = anim.FrameH * scale;
  }
  size_t k = 1;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c, ++k) {
      if (quadMode) {
        BuildQuad(0, 0, anim.DrawW, anim.DrawH, alpha, anim.Quads[k]);
        SetQuadUV(float(c - 1) * anim.FrameU + xOffset, float(r - 1) * anim.FrameV + yOffset, anim.FrameU,
                  anim.FrameV, anim.Quads[k]);
      } else {
        const float left = float(c - 1) * sheetWidth + xOffset, top = float(r - 1) * sheetHeight + yOffset;
        anim.Rects[k] = {RoundHalfEven(left), RoundHalfEven(top), RoundHalfEven(left + sheetWidth),
                         RoundHalfEven(top + sheetHeight)};
      }
    }
}

// Steps the animation state first, then draws the frame it arrives at; frame 0 draws nothing. In
// quad mode no texture is set here, so the caller must have set it.
void DrawFrameAnim(RenderLayer& layer, FrameAnim& anim, FrameAnimState& state, bool pingPong, float x, float y,
                   bool frozen, uint8_t restartFrame, uint32_t now) {
  StepFrameAnim(state, now, anim.Delay, anim.FrameCount, pingPong, frozen, restartFrame);
  const size_t frame = state.Frame;
  if (frame == 0) return;
  if (anim.RectMode) {
    if (frame < anim.Rects.size() && layer.pictures.Special1)
      BlitClipped(layer, RoundHalfEven(x), RoundHalfEven(y), 40, 40, *layer.pictures.Special1, 1, anim.Rects[frame]);
    return;
  }
  if (frame >= anim.Quads.size()) return;
  Quad& quad = anim.Quads[frame];
  // Scale 0 keeps the size, since BuildFrameAnim already worked the scale into DrawW and DrawH.
  // The quad belongs to the animation and is moved again for each draw.
  PlaceQuad(x, y, float(RoundHalfEven(anim.DrawW)), float(RoundHalfEven(anim.DrawH)), 0, quad, 0);
  DrawQuad(layer, quad);
}

// Draws up to `trail` copies of one quad at path points ahead of CurrentStep. At step 5 with
// spacing 3 and trail 6 they stand at points 8, 11, 14, 17, 20 and 23, the furthest drawn last.
void DrawSpriteTrail(RenderLayer& layer, const MovingSprite& sprite, Quad& quad, Surface* texture, int trail,
                     int spacing, bool spin, float scale) {
  layer.device.setTexture(texture);
  SetFilter(layer, true);
  SetBlend(layer, true, 1);
  for (int k = 1; k <= trail; ++k) {
    const int idx = spacing * k + sprite.CurrentStep;
    // Path points count from 1 to Steps. Copies before the start or past the end are skipped, so
    // the trail grows in and runs out at the ends.
    if (idx < 1 || idx > sprite.Steps || static_cast<size_t>(idx) >= sprite.Path.size()) continue;
    const SpritePoint& at = sprite.Path[static_cast<size_t>(idx)];
    const bool turned = spin && static_cast<size_t>(idx) < sprite.Distances.size();
    const float angle = turned ? sprite.Distances[static_cast<size_t>(idx)] : 0.0f;
    PlaceQuad(at.x, at.y, float(sprite.Width), float(sprite.Height), angle, quad, scale);
    DrawQuad(layer, quad);
  }
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
}

void DrawMovingSprite(RenderLayer& layer, MovingSprite& sprite, Quad& quad, Surface* texture, int trail, int spacing,
                      bool spin, float scale, float stepIncrement) {
  // Advancing comes first and may change the sprite's state, so callers such as DrawWinnerBanner
  // test Active again after this call.
  AdvanceMovingSprite(sprite, trail, spacing, stepIncrement);
  DrawSpriteTrail(layer, sprite, quad, texture, trail, spacing, spin, scale);
}

void PlaceSpriteAtRest(const MovingSprite& sprite, Quad& quad, float scale) {
  // Without a full path the quad stays where it was.
  if (sprite.Steps < 1 || static_cast<size_t>(sprite.Steps) >= sprite.Path.size()) return;
  const SpritePoint& at = sprite.Path[static_cast<size_t>(sprite.Steps)];
  PlaceQuad(at.x, at.y, float(sprite.Width), float(sprite.Height), 0, quad, scale);
}

} // namespace vorla
