#pragma once
// Paints skin images cell by cell. Shapes map longitude across a cell and
// latitude (top pole to bottom pole) down it, so each pattern is drawn in
// those terms, with light baked in from above: the game draws its models
// unlit and lets the skin carry the shading.
#include <cstdint>

#include "content/common/canvas.h"
#include "platform/common/image.h"
#include "content/nibbla/models/model_builder.h"

namespace models {

enum class Pattern {
  Plain,   // top-lit gradient
  Spots,   // accent spots
  Stripes, // accent stripes running pole to pole
  Rings,   // accent bands around the shape
  Belly,   // accent on the lower front
  Eye,     // pupil at the +pole, iris ring, white
  Mouth,   // dark mouth with a row of teeth at the rim
  Metal,   // panels and rivets
  Glow,    // bright core fading to the accent
  Grille,  // lattice with see-through holes (for cut-out skins)
};

struct CellStyle {
  content::Rgba base;
  content::Rgba accent;
  Pattern pattern = Pattern::Plain;
  float shade = 0.45f; // how much darker the bottom is than the top
};

// The skin image is a grid of 64 x 64 cells; cell(i) is the i-th, row by row.
class SkinPainter {
public:
  explicit SkinPainter(int size = 256);
  UvCell cell(int index) const;
  // Paints cell `index` and returns it for a shape to use.
  UvCell paint(int index, const CellStyle& style, uint32_t seed = 1);
  const platform::Image& image() const { return m_image; }

private:
  platform::Image m_image;
};

} // namespace models
