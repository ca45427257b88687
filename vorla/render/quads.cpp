// Long-lived screen quads: built once, then moved, re-mapped and re-coloured.
#include "vorla/render/quads.h"

#include <cmath>
#include <vector>

#include "vorla/rules/arithmetic.h"

namespace vorla {
namespace {

constexpr int kTrigFirst = -1600;
constexpr int kTrigLast = 500;

// The rotation table keeps the game's own constants (not pi/180 and pi/2),
// so turned quads land where they always did.
struct TrigTable {
  // Entry 0 of both rows stands for -1600 degrees, so a lookup must first go through TrigIndex.
  std::vector<float> cosRow, sinRow;
  TrigTable() {
    for (int d = kTrigFirst; d <= kTrigLast; ++d) {
      // The added 1.57 is close to a quarter turn, so this row holds about -sin(d) and the next
      // about cos(d). At 0 degrees TrigCos gives nearly 0 and TrigSin nearly 1; PlaceQuad is
      // written for that swap.
      cosRow.push_back(float(std::cos(d * 0.01745833 + 1.57)));
      sinRow.push_back(float(std::sin(d * 0.01745833 + 1.57)));
    }
  }
};

// The table is built on the first call and shared by every later lookup.
const TrigTable& Trig() {
  static const TrigTable table;
  return table;
}

// Angles outside the table move by whole turns into it.
int TrigIndex(int degrees) {
  while (degrees < kTrigFirst) degrees += 360;
  while (degrees > kTrigLast) degrees -= 360;
  // For example 501 degrees becomes 141 and reads entry 1741.
  return degrees - kTrigFirst;
}

} // namespace

float TrigCos(int degrees) { return Trig().cosRow[TrigIndex(degrees)]; }
float TrigSin(int degrees) { return Trig().sinRow[TrigIndex(degrees)]; }

void SetTileRect(TileRectTable& rects, int index, int column, int row) {
  // Columns and rows count from 1: column 2, row 7 gives {64, 384, 128, 448}.
  rects[index] = {(column - 1) * 64, (row - 1) * 64, column * 64, row * 64};
}

void FillTileRects(TileRectTable& rects) {
  SetTileRect(rects, 0, 1, 7);
  SetTileRect(rects, -1, 2, 7);
  rects[56] = {0, 0, 63, 63};
  for (int row = 1; row <= 6; ++row)
    for (int column = 1; column <= 7; ++column) SetTileRect(rects, 7 * row + column - 1, column, row);
  for (int column = 2; column <= 8; ++column) SetTileRect(rects, 47 + column, column, 7);
}

void BuildQuad(float x, float y, float width, float height, float alpha, Quad& quad) {
  const ColourWord colour = vorla_platform::CreateColorRGBA(255, 255, 255, alpha);
  // Corner order is top left, top right, bottom left, bottom right, as the triangle strip needs.
  // PlaceQuad and SetQuadUV write the corners in the same order, so a change here must be made
  // there too.
  const float corners[4][4] = {{x, y, 0, 0}, {x + width, y, 1, 0}, {x, y + height, 0, 1},
                               {x + width, y + height, 1, 1}};
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i][0], corners[i][1], 0, 1, colour, 1, corners[i][2], corners[i][3]};
}

// Rewrites only the screen positions; colour and texture coordinates stay. A scale of 0 or 1
// matches neither branch and keeps the plain size.
void PlaceQuad(float x, float y, float width, float height, float angle, Quad& quad, float scale) {
  // Growth about the centre: shrinking is proportional, growing is not (w x s / 2 per side).
  float dx = 0, dy = 0;
  // A width of 100 at scale 0.5 gives dx = -25 and a quad 50 wide.
  if (scale > 0 && scale < 1) {
    dx = -(1 - scale) * width / 2;
    dy = -(1 - scale) * height / 2;
  } else if (scale > 1) {
    // Each side moves out by a quarter of width times scale: 100 wide becomes 200 at scale 2, but
    // 160 at scale 1.2.
    dx = width * 0.25f * scale;
    dy = height * 0.25f * scale;
  }
  float left = x - dx, right = x + width + dx, top = y - dy, bottom = y + height + dy;
  const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  // An unturned quad skips the rounding below and keeps fractional positions.
  if (angle == 0) {
    for (int i = 0; i < 4; ++i) quad[i].sx = corners[i][0], quad[i].sy = corners[i][1];
    return;
  }
  left = float(RoundHalfEven(left)), right = float(RoundHalfEven(right));
  top = float(RoundHalfEven(top)), bottom = float(RoundHalfEven(bottom));
  const float rounded[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  // The pivot lies one pixel left of and above the middle. The unscaled size serves here because
  // scaling moves opposite sides equally.
  const float cx = width * 0.5f + x - 1, cy = height * 0.5f + y - 1;
  const int degrees = RoundHalfEven(angle);
  const float c0 = TrigCos(degrees), c1 = TrigSin(degrees);
  for (int i = 0; i < 4; ++i) {
    const float px = rounded[i][0] - cx, py = rounded[i][1] - cy;
    // With c1 near cos and c0 near -sin, positive angles turn clockwise on screen: at 90 degrees a
    // corner 10 right of the pivot lands about 10 below it.
    quad[i].sx = cx + px * c1 + py * c0;
    quad[i].sy = cy + py * c1 - px * c0;
  }
}

void SetQuadUV(float u, float v, float du, float dv, Quad& quad) {
  quad[0].tu = u, quad[0].tv = v;
  quad[1].tu = u + du, quad[1].tv = v;
  quad[2].tu = u, quad[2].tv = v + dv;
  quad[3].tu = u + du, quad[3].tv = v + dv;
}

void DrawQuad(RenderLayer& layer, const Quad& quad) { layer.device.drawStrip(quad.data(), 4); }

float FadeQuadTowards(float fromAlpha, float toAlpha, float t, Quad& quad) {
  using namespace vorla_platform;
  // Linear blend: t = 0 gives fromAlpha and t = 1 gives toAlpha. t is not clamped, so values
  // outside 0..1 overshoot.
  const float alpha = fromAlpha - (fromAlpha - toAlpha) * t;
  for (TLVertex& v : quad) v.color = CreateColorRGBA(ColorGetRed(v.color), ColorGetGreen(v.color), ColorGetBlue(v.color), alpha);
  return alpha;
}

} // namespace vorla
