#pragma once
// Sprite-sheet animations and gliding sprites as they are drawn. The timing
// (frame stepping, the glide's step counter) lives with the rules in
// sprite_timing.h; here the frames become quads or blits.
#include <cstdint>
#include <vector>

#include "vorla/render/render_layer.h"
#include "vorla/rules/sprite_timing.h"

namespace vorla {

// A sheet of equal frames: textured quads (quad mode) or source rectangles
// of "Special_1.bmp" for colour-keyed blits (rect mode). Frames are 1-based.
struct FrameAnim {
  bool RectMode = false;
  float FrameU = 0, FrameV = 0; // one frame in texture coordinates
  float FrameW = 0, FrameH = 0; // one frame in texels
  float DrawW = 0, DrawH = 0;   // the size a quad frame is drawn at
  std::vector<Quad> Quads;
  std::vector<Rect> Rects;
  uint32_t Delay = 0; // milliseconds between frames
  uint8_t FrameCount = 0;
};

// Slices a sheet of rows x columns frames. In quad mode the sheet is
// sheetWidth x sheetHeight texels of a textureWidth x textureHeight texture
// starting at texture coordinates (xOffset, yOffset); in rect mode the sheet
// sizes are those of one frame and the offsets are pixels.
void BuildFrameAnim(FrameAnim& anim, bool quadMode, int rows, int columns, float sheetWidth, float sheetHeight,
                    float alpha, float delay, float textureWidth, float textureHeight, float scale, float xOffset,
                    float yOffset);

// Advances the animation when its delay has passed (unless frozen: the rules
// already stepped it) and draws the current frame at (x, y): rect mode blits
// 40 x 40 from "Special_1.bmp", quad mode draws with the caller's texture
// and blend state. Frame 0 draws nothing.
void DrawFrameAnim(RenderLayer& layer, FrameAnim& anim, FrameAnimState& state, bool pingPong, float x, float y,
                   bool frozen, uint8_t restartFrame, uint32_t now);

// Draws the trail of a gliding sprite at its current step: copy k at path
// point spacing x k + CurrentStep, rearmost first, additive and filtered;
// copies past the last point are not drawn. With spin each copy is turned by
// its remaining distance in degrees. Used for sprites the rules advance.
void DrawSpriteTrail(RenderLayer& layer, const MovingSprite& sprite, Quad& quad, Surface* texture, int trail,
                     int spacing, bool spin, float scale);

// Advances the sprite one frame (it turns inactive when its rearmost copy
// arrives) and draws its trail: for sprites only the drawing moves.
void DrawMovingSprite(RenderLayer& layer, MovingSprite& sprite, Quad& quad, Surface* texture, int trail, int spacing,
                      bool spin, float scale, float stepIncrement);

// Places the sprite's quad at its last path point (where it came to rest).
void PlaceSpriteAtRest(const MovingSprite& sprite, Quad& quad, float scale);

} // namespace vorla
