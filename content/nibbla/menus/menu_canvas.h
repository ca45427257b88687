#pragma once
// Drawing helpers shared by the menu pictures: alpha pictures composited onto
// a canvas, wrapped paragraphs, key caps and the maze the backgrounds show.
#include <cstdint>
#include <string>
#include <vector>

#include "content/common/canvas.h"
#include "platform/common/image.h"

namespace menus {

// Pixels per virtual unit on a 1024 x 768 background (shown 1000 x 750).
inline constexpr float kUnit = 1.024f;

content::Rgba lighter(content::Rgba c, float t);
content::Rgba darker(content::Rgba c, float t);

// Blends `image` (straight alpha) onto the canvas with its top-left at (x, y).
void drawImage(content::Canvas& canvas, const platform::Image& image, int x, int y, float opacity = 1.0f);

// `image` scaled to w x h, each target pixel the alpha-weighted average of
// the source area it covers (for shrinking).
platform::Image resized(const platform::Image& image, int w, int h);

// Splits `text` into lines no wider than `maxWidth` pixels at `pixelSize`.
std::vector<std::string> wrapWords(const std::string& text, int pixelSize, int maxWidth);

struct TextStyle {
  int size;
  content::Rgba top, bottom;
  float lineHeight; // multiple of the size
};
// Draws the wrapped text from (left, top); returns the top of the next line.
float paragraph(content::Canvas& canvas, const std::string& text, const TextStyle& style, float left, float top,
                int maxWidth);

// A keyboard key seen from above: a bevelled cap with its label.
void keyCap(content::Canvas& canvas, const std::string& label, float x, float y, float w, float h, int labelSize);

// A translucent dark panel with a thin light rim, for text to stand on.
void panel(content::Canvas& canvas, float x0, float y0, float x1, float y1, float darkness, content::Rgba rim);

// The whole canvas as a maze seen from above, in the game's colours: bevelled
// wall blocks, a dim floor with food dots. `light` scales its brightness.
void paintMazeBackdrop(content::Canvas& canvas, uint64_t seed, float light);

// Darkens toward the corners.
void vignette(content::Canvas& canvas, float strength);

} // namespace menus
