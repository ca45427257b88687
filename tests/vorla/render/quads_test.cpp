/*
 * Pins down the arithmetic behind textured quads: where corners land after scaling and turning,
 * how texture coordinates and colours survive a move, which sheet rectangle a tile index selects,
 * and how alpha fades. The checks work on plain vertex data, so no window or display is needed.
 * Tests that involve several steps build a quad first and then move or fade the same one, since
 * the later calls rely on what the vertices already hold.
 */
#include <gtest/gtest.h>

#include "vorla/render/player_colour.h"
#include "vorla/render/quads.h"
#include "vorla/render/render_layer.h"
#include "vorla/rules/arithmetic.h"

namespace vorla {
namespace {

struct Corner {
  float x, y;
};

// Corners are given in strip order: top left, top right, bottom left, bottom right. The tolerance
// of 0.05 pixel leaves room for rounding in the turned positions.
void ExpectCorners(const Quad& quad, const std::array<Corner, 4>& expected) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_NEAR(quad[i].sx, expected[i].x, 0.05f);
    EXPECT_NEAR(quad[i].sy, expected[i].y, 0.05f);
  }
}

// Scale is not a plain factor. Zero, negative values and 1 keep the size, and 0.5 halves it. For 2
// and 4 the width becomes w + w * s / 2: with w = 64, scale 2 gives 128, but scale 4 gives 192,
// three times the width and not four.
TEST(PlaceQuad, ScaleRule) {
  struct Case {
    const char* name;
    float scale;
    std::array<Corner, 4> corners;
  };
  // A 64 x 32 quad at (100, 200).
  const Case cases[] = {
      {"ScaleOneKeepsSize", 1, {{{100, 200}, {164, 200}, {100, 232}, {164, 232}}}},
      {"ScaleZeroKeepsSize", 0, {{{100, 200}, {164, 200}, {100, 232}, {164, 232}}}},
      {"NegativeScaleKeepsSize", -3, {{{100, 200}, {164, 200}, {100, 232}, {164, 232}}}},
      {"HalfShrinksAboutCentre", 0.5f, {{{116, 208}, {148, 208}, {116, 224}, {148, 224}}}},
      {"TwoDoubles", 2, {{{68, 184}, {196, 184}, {68, 248}, {196, 248}}}},
      {"FourGrowsByWTimesSOverTwo", 4, {{{36, 168}, {228, 168}, {36, 264}, {228, 264}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quad quad{};
    PlaceQuad(100, 200, 64, 32, 0, quad, c.scale);
    ExpectCorners(quad, c.corners);
  }
}

TEST(PlaceQuad, AngleTurnsClockwiseAboutTheOffsetCentre) {
  // Scale 0.5 gives corners 116..148 x 108..124; the centre is (131, 115)
  // (one pixel up and left of the true centre). 90 degrees clockwise on a
  // y-down screen sends the top-left corner to the top-right.
  Quad quad{};
  PlaceQuad(100, 100, 64, 32, 90, quad, 0.5f);
  // Worked for the top-left corner: (116, 108) is (-15, -7) from the centre, a clockwise quarter
  // turn makes that (7, -15), and adding the centre gives (138, 100).
  ExpectCorners(quad, {{{138, 100}, {138, 132}, {122, 100}, {122, 132}}});
}

TEST(PlaceQuad, KeepsColoursAndTextureCorners) {
  Quad quad{};
  BuildQuad(0, 0, 10, 10, 0.5f, quad);
  // The arguments are the start in u and v, then the extent: 0.25 + 0.125 = 0.375 and 0.5 + 0.25 =
  // 0.75. PlaceQuad must leave these alone, even with a turn and a scale.
  SetQuadUV(0.25f, 0.5f, 0.125f, 0.25f, quad);
  PlaceQuad(50, 60, 20, 20, 45, quad, 2);
  EXPECT_EQ(quad[3].color, quad[0].color);
  EXPECT_FLOAT_EQ(quad[3].tu, 0.375f);
  EXPECT_FLOAT_EQ(quad[3].tv, 0.75f);
  EXPECT_FLOAT_EQ(quad[1].tu, 0.375f);
  EXPECT_FLOAT_EQ(quad[2].tv, 0.75f);
}

TEST(TrigTable, AnglesOutsideTheTableComeInByWholeTurns) {
  EXPECT_FLOAT_EQ(TrigCos(510), TrigCos(150));
  EXPECT_FLOAT_EQ(TrigSin(-1700), TrigSin(-1340));
  // Both functions run a quarter turn ahead of the angle passed in: 90 reads the cosine of 180,
  // and 0 reads the sine of 90.
  EXPECT_NEAR(TrigCos(90), -1.0f, 1e-3f); // about -sin d
  EXPECT_NEAR(TrigSin(0), 1.0f, 1e-3f);   // about cos d
}

TEST(BuildQuad, WhiteWithAlphaAndFullTexture) {
  Quad quad{};
  BuildQuad(10, 20, 30, 40, 1, quad);
  EXPECT_EQ(quad[0].color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(quad[3].sx, 40);
  EXPECT_FLOAT_EQ(quad[3].sy, 60);
  EXPECT_FLOAT_EQ(quad[1].tu, 1);
  EXPECT_FLOAT_EQ(quad[2].tv, 1);
  EXPECT_FLOAT_EQ(quad[2].rhw, 1);
  EXPECT_EQ(quad[2].specular, 1u);
}

TEST(TileRects, IndicesCutTheSheet) {
  TileRectTable rects;
  FillTileRects(rects);
  struct Case {
    int index;
    Rect rect;
  };
  // Indices 7 to 48 fill the first six rows of seven 64-pixel tiles: column i % 7, row i / 7 - 1,
  // so 48 is column 6, row 5. The bottom row follows another rule, column i - 48, which puts 49 at
  // x = 64 and 54 at x = 384. The table also accepts -1.
  const Case cases[] = {
      {-1, {64, 384, 128, 448}}, {0, {0, 384, 64, 448}},  {7, {0, 0, 64, 64}},         {13, {384, 0, 448, 64}},
      {14, {0, 64, 64, 128}},    {48, {384, 320, 448, 384}}, {49, {64, 384, 128, 448}}, {54, {384, 384, 448, 448}},
      {55, {448, 384, 512, 448}}, {56, {0, 0, 63, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(rects[c.index], c.rect);
  }
}

TEST(FadeQuadTowards, KeepsEachVertexColourWhileAlphaFalls) {
  Quad quad{};
  // Four different colours, so copying one vertex's colour to the others would be noticed.
  const ColourWord colours[4] = {0xFF102030, 0xFF405060, 0xFFFF0000, 0xFF00FF7F};
  for (int i = 0; i < 4; ++i) quad[i].color = colours[i];
  EXPECT_FLOAT_EQ(FadeQuadTowards(1, 0, 0.5f, quad), 0.5f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(quad[i].color & 0xFFFFFF, colours[i] & 0xFFFFFF);
    // Halfway is 0.5 * 255 = 127.5, cut down to 127. Cutting matters for the fade below: rounding
    // to nearest would turn 4 * 0.9 = 3.6 back into 4 and stall.
    EXPECT_EQ(quad[i].color >> 24, 127u);
  }
}

// Each frame fades from the alpha byte the quad holds, so the byte must
// really reach 0 for the fade to end.
TEST(FadeQuadTowards, ReachesZeroAfterAboutFiftyFrames) {
  struct Case {
    float t;
    int atLeast, atMost;
  };
  for (const Case c : {Case{0.1f, 30, 60}, Case{0.05f, 60, 110}}) {
    SCOPED_TRACE(c.t);
    Quad quad{};
    BuildQuad(0, 0, 800, 600, 1, quad);
    int frames = 0;
    while (quad[0].color >> 24 != 0 && frames < 1000) {
      FadeQuadTowards(vorla_platform::ColorGetAlpha(quad[0].color), 0, c.t, quad);
      ++frames;
    }
    EXPECT_GE(frames, c.atLeast);
    EXPECT_LE(frames, c.atMost);
  }
}

TEST(Helpers, LerpIntDistancePlayerColour) {
  // x is 10 + 0.25 * 20 = 15 and y is 20 - 0.25 * 40 = 10. z is not interpolated, which would give
  // 6, but set to 0.
  const Vec3 p = Lerp(Vec3{10, 20, 5}, Vec3{30, -20, 9}, 0.25f);
  EXPECT_FLOAT_EQ(p.x, 15);
  EXPECT_FLOAT_EQ(p.y, 10);
  EXPECT_FLOAT_EQ(p.z, 0);

  struct Distance {
    int x1, y1, x2, y2, expected;
  };
  for (const Distance d : {Distance{0, 0, 3, 4, 5}, Distance{0, 0, 1, 1, 1}, Distance{5, 5, 5, 5, 0},
                           Distance{0, 0, -7, 24, 25}, Distance{0, 0, 2, 1, 2} /* 2.236 */}) {
    SCOPED_TRACE(d.expected);
    EXPECT_EQ(IntDistance(d.x1, d.y1, d.x2, d.y2), d.expected);
  }

  struct Colour {
    int code;
    float alpha;
    ColourWord expected;
  };
  // An alpha of 0 stands for fully opaque, not invisible, while 0.5 gives 0x7F. Codes outside 1 to
  // 7 come out black.
  const Colour colours[] = {
      {1, 0, 0xFFFF0000}, {2, 0, 0xFF00FF00},   {3, 0, 0xFF0000FF}, {4, 0, 0xFFFF00FF},
      {5, 0, 0xFFFF4F00}, {6, 0, 0xFFFFFF00},   {7, 0, 0xFF00FFFF}, {8, 0, 0xFF000000},
      {9, 0, 0xFF000000}, {0, 0.5f, 0x7F000000}, {1, 0.5f, 0x7FFF0000},
  };
  for (const Colour& c : colours) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(PlayerColour(c.code, c.alpha), c.expected);
  }
}

} // namespace
} // namespace vorla
