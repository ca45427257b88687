// The board tile sheet and the ball: every cell picture the board shows.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Point;
using content::Rgba;

// Bevelled hexagon tile: a rim lit from the upper left around a face that
// runs from `faceTop` to `faceBottom`, with a faint brushed grain.
void hexTile(Canvas& c, Rgba faceTop, Rgba faceBottom, uint32_t seed) {
  const float lx = -0.55f, ly = -0.83f; // towards the light, upper left
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const CellDepth depth = cellDepth(x, y);
      if (depth.inside <= 0) continue;
      const float lit = depth.nx * lx + depth.ny * ly; // 1 facing the light
      const float grain = content::fractalNoise(x * 0.6f, y * 0.08f, seed, 3) - 0.5f;
      Rgba face = content::mix(faceTop, faceBottom, y / 63.0f);
      face = content::mix(face, {1, 1, 1, 1}, std::max(0.0f, grain) * 0.08f);
      face = content::mix(face, {0, 0, 0, 1}, std::max(0.0f, -grain) * 0.15f);
      Rgba colour = face;
      if (depth.inside < 1.0f) {
        colour = {0.03f, 0.03f, 0.05f, 1}; // the seam between neighbouring cells
      } else if (depth.inside < 4.5f) {
        const float bevel = 0.5f + 0.5f * lit;
        colour = content::mix(content::mix(face, {0, 0, 0, 1}, 0.55f), content::mix(face, {1, 1, 1, 1}, 0.55f), bevel);
      } else if (depth.inside < 5.5f) {
        colour = content::mix(face, {0, 0, 0, 1}, 0.35f); // groove between bevel and face
      }
      c.blend(x, y, colour, 1.0f);
    }
}

// Coverage of a shape given by `inside`, sampled 4 x 4 per pixel.
void stamp(Canvas& c, float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
           Rgba colour) {
  for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      if (hits) c.blend(x, y, colour, hits / 16.0f);
    }
}

// Copies a painted 64 x 64 tile into the sheet, only inside the cell's area:
// shadows and spikes that spill past the edge are cut back to the colour
// key, so a tile never paints over its neighbours.
void placeInCell(Canvas& sheet, const Canvas& tile, Point origin) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = tile.image().at(x, y);
      if (cellDepth(x, y).inside > 0 && p[3] > 0)
        sheet.blend(int(origin.x) + x, int(origin.y) + y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, 1.0f);
    }
}

// Where the six mines of a mine cell sit: the hit explosions of the board
// are placed on these spots as the mines go off one by one.
const std::vector<Point> kMineSpots = {{31, 15}, {19, 24}, {43, 24}, {19, 39}, {43, 39}, {31, 47}};

// Where n balls sit in a tile, and how big they are.
struct Layout {
  std::vector<Point> at;
  float radius;
};

Layout ballLayout(int n) {
  switch (n) {
  case 1: return {{{31.5f, 31.5f}}, 12.0f};
  case 2: return {{{21.5f, 31.5f}, {41.5f, 31.5f}}, 9.5f};
  case 3: return {{{31.5f, 21.5f}, {21.5f, 39.0f}, {41.5f, 39.0f}}, 9.0f};
  case 4: return {{{22.0f, 22.0f}, {41.0f, 22.0f}, {22.0f, 41.0f}, {41.0f, 41.0f}}, 8.5f};
  case 5: return {{{20.0f, 20.0f}, {43.0f, 20.0f}, {31.5f, 31.5f}, {20.0f, 43.0f}, {43.0f, 43.0f}}, 8.0f};
  default: return {kMineSpots, 7.3f};
  }
}

std::vector<Point> regularStar(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    const float a = turn + i * kPi / points, r = i % 2 ? inner : outer;
    p.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  return p;
}

// The small sign each player's balls carry, so players can be told apart
// without relying on colour: dot, ring, cross, triangle, bar, star, square.
void playerMark(Canvas& c, int player, float cx, float cy, float r) {
  const Rgba base = kPlayerColours[player];
  const float luminance = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
  const Rgba ink = luminance > 0.45f ? Rgba{0.05f, 0.05f, 0.1f, 0.8f} : Rgba{1, 1, 1, 0.9f};
  const float s = r * 0.5f;
  cy += r * 0.08f;
  switch (player) {
  case 0:
    stamp(
        c, cx - s, cy - s, cx + s, cy + s, [&](float x, float y) { return std::hypot(x - cx, y - cy) < s * 0.55f; },
        ink);
    break;
  case 1:
    stamp(
        c, cx - s, cy - s, cx + s, cy + s,
        [&](float x, float y) {
          const float d = std::hypot(x - cx, y - cy);
          return d < s * 0.95f && d > s * 0.5f;
        },
        ink);
    break;
  case 2:
    stamp(
        c, cx - s, cy - s, cx + s, cy + s,
        [&](float x, float y) {
          const float u = (x - cx + y - cy) * 0.7071f, v = (x - cx - y + cy) * 0.7071f;
          const float w = s * 0.26f, l = s * 1.0f;
          return (std::abs(u) < w && std::abs(v) < l) || (std::abs(v) < w && std::abs(u) < l);
        },
        ink);
    break;
  case 3: c.fillPolygon({{cx, cy - s}, {cx + s * 0.95f, cy + s * 0.7f}, {cx - s * 0.95f, cy + s * 0.7f}}, ink); break;
  case 4:
    c.fillPolygon({{cx - s, cy - s * 0.3f}, {cx + s, cy - s * 0.3f}, {cx + s, cy + s * 0.3f}, {cx - s, cy + s * 0.3f}},
                  ink);
    break;
  case 5: c.fillPolygon(regularStar(cx, cy, s * 1.05f, s * 0.45f, 5, 0), ink); break;
  default:
    c.fillPolygon({{cx - s * 0.7f, cy - s * 0.7f},
                   {cx + s * 0.7f, cy - s * 0.7f},
                   {cx + s * 0.7f, cy + s * 0.7f},
                   {cx - s * 0.7f, cy + s * 0.7f}},
                  ink);
    break;
  }
}

void playerBalls(Canvas& c, int player, int count) {
  const Layout layout = ballLayout(count);
  for (const Point& p : layout.at) c.shadow(p.x + 2.5f, p.y + 3.0f, layout.radius * 1.3f, 0.6f);
  for (const Point& p : layout.at) {
    c.ball(p.x, p.y, layout.radius, kPlayerColours[player]);
    playerMark(c, player, p.x, p.y, layout.radius);
  }
}

// A spiked dark sea-mine with a red warning light.
void mine(Canvas& c, float cx, float cy) {
  const float r = 6.0f;
  c.shadow(cx + 2, cy + 3, r * 1.6f, 0.6f);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4 + kPi / 8, ca = std::cos(a), sa = std::sin(a);
    c.fillPolygon({{cx + ca * (r + 3.2f), cy + sa * (r + 3.2f)},
                   {cx + ca * r - sa * 1.6f, cy + sa * r + ca * 1.6f},
                   {cx + ca * r + sa * 1.6f, cy + sa * r - ca * 1.6f}},
                  {0.72f, 0.74f, 0.78f, 1});
  }
  c.ball(cx, cy, r, {0.5f, 0.52f, 0.58f, 1});
  c.glow(cx + 0.5f, cy + 1.0f, 1.6f, {1, 0.1f, 0.05f, 1}, 1.5f);
}

// Top-left corner of tile `index` in the sheet: rows 1-6 hold tiles 7-48
// seven to a row; row 7 holds the empty tile and then the mines 49-54.
Point tileOrigin(int index) {
  if (index == 0) return {0, 384};
  if (index >= 49) return {float(index - 48) * 64, 384};
  return {float((index - 7) % 7) * 64, float((index - 7) / 7) * 64};
}

Canvas tileSheet() {
  Canvas sheet(448, 448, {0, 0, 0, 0});
  const Rgba steelTop{0.36f, 0.40f, 0.50f, 1}, steelBottom{0.16f, 0.18f, 0.25f, 1};
  {
    Canvas tile(64, 64, {0, 0, 0, 0});
    hexTile(tile, steelTop, steelBottom, 7);
    placeInCell(sheet, tile, tileOrigin(0));
  }
  for (int player = 0; player < 7; ++player)
    for (int balls = 1; balls <= 6; ++balls) {
      Canvas tile(64, 64, {0, 0, 0, 0});
      const Rgba tint = kPlayerColours[player];
      hexTile(tile, content::mix(steelTop, tint, 0.22f), content::mix(steelBottom, tint, 0.18f), 11 + balls);
      playerBalls(tile, player, balls);
      placeInCell(sheet, tile, tileOrigin((player + 1) * 6 + balls));
    }
  for (int mines = 1; mines <= 6; ++mines) {
    Canvas tile(64, 64, {0, 0, 0, 0});
    hexTile(tile, {0.42f, 0.20f, 0.16f, 1}, {0.16f, 0.07f, 0.06f, 1}, 31 + mines);
    for (int k = 0; k < mines; ++k) mine(tile, kMineSpots[k].x, kMineSpots[k].y);
    placeInCell(sheet, tile, tileOrigin(48 + mines));
  }
  sheet.liftDarkPixels();
  return sheet;
}

// A white ball: the game tints it with vertex colours.
Canvas ballTexture() {
  Canvas ball(32, 32, {0, 0, 0, 0});
  ball.ball(16, 16, 14.5f, {0.95f, 0.95f, 0.95f, 1});
  ball.liftDarkPixels();
  return ball;
}

} // namespace

void paintTiles(const content::OutputFolder& out) {
  save(out, "vorlatextures.bmp", tileSheet());
  save(out, "Ball_Texture.bmp", ballTexture());
}

} // namespace vorla_pictures
