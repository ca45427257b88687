/*
 * Paints the surface textures as formulas over (u, v), mostly by layering: a base colour with
 * noise grain, then joints, bevels or highlights mixed on top. Later mixes cover earlier ones, so
 * their order decides what stays visible. Where a pattern has to repeat, the noise period equals
 * the coordinate factor and cell numbers wrap round, so opposite edges meet. The clock and the
 * label go through a canvas, the rest straight to an image. The final table gives each image its
 * file name.
 */
#include "content/nibbla/textures/mesh_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/nibbla/textures/paint.h"

namespace nibbla_content {
namespace {

using content::Rgba;
constexpr float kPi = std::numbers::pi_v<float>;

platform::Image bricks() {
  return shade(256, 256, [](float u, float v) {
    const float rows = 8, row = std::floor(v * rows);
    // Odd rows move by half a brick, which gives the running bond.
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float bu = u * 4 + shift, bv = v * rows;
    // Distance to the nearest joint in brick units: 0 on a joint, 0.5 in the middle of a brick.
    const float eu = std::fabs(bu - std::round(bu)), ev = std::fabs(bv - std::round(bv));
    // A brick is 1/4 of the image wide and 1/8 high, so eu is doubled to measure in row heights.
    // Upright and level joints then get the same thickness.
    const float mortar = 1 - smoothstep(0.03f, 0.06f, std::min(eu / 4 * 8, ev));
    const float tone = hash01(static_cast<int>(std::floor(bu)), static_cast<int>(row), 3);
    const float grain = tiledFractal(u * 16, v * 16, 16, 3, 5);
    const Rgba brick{0.62f + 0.18f * tone, 0.24f + 0.08f * tone, 0.14f, 1};
    return content::mix(scaled(brick, 0.75f + 0.45f * grain), Rgba{0.78f, 0.74f, 0.66f, 1}, mortar);
  });
}

platform::Image cap() {
  return shade(128, 128, [](float u, float v) {
    const float grain = tiledFractal(u * 8, v * 8, 8, 4, 11);
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    // The outermost 8% darkens towards 70%, which outlines each cap when they lie side by side.
    return scaled(Rgba{0.82f, 0.78f, 0.70f, 1}, (0.75f + 0.35f * grain) * (0.7f + 0.3f * smoothstep(0, 0.08f, edge)));
  });
}

platform::Image stones() {
  return shade(256, 256, [](float u, float v) {
    // Irregular blocks: the nearest of jittered cell centres (Voronoi).
    float best = 9, second = 9;
    int bestId = 0;
    // The grid is 4 x 4, but one extra cell on each side is searched, because the nearest centre
    // may lie past the edge.
    for (int j = -1; j <= 4; ++j)
      for (int i = -1; i <= 4; ++i) {
        // Wrapped indices give an outside cell the jitter of its twin: i = -1 hashes as 3 and i =
        // 4 as 0. This makes the stones continue across the texture edge.
        const float cx = (i + hash01((i + 4) % 4, (j + 4) % 4, 21)) / 4, cy = (j + hash01((i + 4) % 4, (j + 4) % 4, 22)) / 4;
        const float d = std::hypot(u - cx, v - cy);
        // The old best must move to second before it is overwritten. The id uses wrapped indices,
        // so a stone cut by the edge has one tone on both sides.
        if (d < best) second = best, best = d, bestId = ((i + 4) % 4) * 4 + (j + 4) % 4;
        else if (d < second) second = d;
      }
    // The two nearest centres are equally far on a border between stones, so a difference near 0
    // marks the joint.
    const float joint = 1 - smoothstep(0.0f, 0.02f, second - best);
    const float tone = hash01(bestId, 0, 23), grain = tiledFractal(u * 16, v * 16, 16, 4, 24);
    const Rgba stone{0.55f + 0.15f * tone, 0.56f + 0.12f * tone, 0.60f + 0.1f * tone, 1};
    return content::mix(scaled(stone, 0.7f + 0.5f * grain), Rgba{0.18f, 0.17f, 0.16f, 1}, joint);
  });
}

platform::Image metal() {
  return shade(256, 256, [](float u, float v) {
    // Many steps along u and few along v stretch the noise into streaks that run along v.
    const float brushed = tiledFractal(u * 64, v * 2, 64, 2, 31);
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const float bevel = smoothstep(0.02f, 0.07f, edge);
    float rivet = 0;
    // Six rivets, three down each side; the maximum keeps the strongest one at this pixel.
    for (float cu : {0.06f, 0.94f})
      for (float cv : {0.06f, 0.5f, 0.94f}) rivet = std::max(rivet, 1 - smoothstep(0.015f, 0.025f, std::hypot(u - cu, v - cv)));
    const float stripe = std::fabs(v - 0.5f) < 0.08f ? 1.0f : 0.0f;
    Rgba c = scaled(Rgba{0.55f, 0.65f, 0.80f, 1}, 0.75f + 0.3f * brushed);
    c = content::mix(c, Rgba{0.25f, 0.40f, 0.70f, 1}, stripe * 0.7f);
    // The bevel darkens the plate and stripe first. Rivets are mixed in afterwards, since they sit
    // in the bevelled border and would be dimmed with it.
    c = scaled(c, 0.6f + 0.4f * bevel);
    return content::mix(c, Rgba{0.92f, 0.94f, 1.0f, 1}, rivet);
  });
}

// Shared by the sides and the top of the tech block, so the panel lines and colours agree.
Rgba techPanel(float u, float v) {
  const float grid = std::min(std::fabs(u * 4 - std::round(u * 4)), std::fabs(v * 4 - std::round(v * 4)));
  // A bright core on each of the grid lines with a quick falloff: at 0.05 of a panel from the line
  // the glow is down to about 37%.
  const float glow = std::exp(-grid * grid * 400);
  const float panel = tiledFractal(u * 8, v * 8, 8, 2, 41);
  return content::mix(Rgba{0.10f + 0.1f * panel, 0.18f + 0.1f * panel, 0.28f + 0.12f * panel, 1},
                      Rgba{0.3f, 1.0f, 0.95f, 1}, glow);
}

platform::Image tech() { return shade(256, 256, techPanel); }

// The tech block's top with its round stud painted on: a flat face costs the
// software rasteriser a fraction of the stud's many thin triangles, and from
// the game's camera (above the +x side, looking down at about 65 degrees)
// the painting reads as the raised stud. u runs along +x, v from +z to -z.
// The stud is a frustum of radius 14 to 10 units, 6 high, on a 70-unit face:
// its top shows shifted away from the camera by 6 / tan(65 deg) units, and
// the strip of side between shows on the camera's side, in the shade of the
// scene's main light (which shines towards +x and +z).
platform::Image techTop() {
  // Lengths in units are divided by the face size to get texture units, so the base radius 14
  // becomes 0.2.
  constexpr float kFace = 70.0f, kBase = 14.0f / kFace, kTop = 10.0f / kFace;
  // 6 / tan(65 deg) is about 2.8 units, or 0.04 of the face. kEdge softens outlines over about 1.5
  // pixels to each side.
  constexpr float kShift = 2.8f / kFace, kShadow = 3.0f / kFace, kEdge = 0.006f;
  // The colour, speck seed and sheen strength are those of item_cyan.jpg below; change them
  // together to keep the two alike.
  const Rgba cyan{0.2f, 0.95f, 1.0f, 1};
  return shade(256, 256, [=](float u, float v) {
    const float du = u - 0.5f, dv = v - 0.5f;
    const float base = std::hypot(du, dv);
    // Adding kShift puts the centre of the top at u = 0.46, away from the camera on the +x side.
    const float top = std::hypot(du + kShift, dv);
    // The shadow is the base circle moved 3 units along the light, towards +x and +z. Since v runs
    // from +z to -z, +z means a smaller v.
    const float shadow = std::hypot(du - kShadow * 0.8f, dv + kShadow * 0.6f);
    Rgba c = scaled(techPanel(u, v), 1 - 0.3f * (1 - smoothstep(kBase - 0.01f, kBase + 0.03f, shadow)));
    // The side: brighter where it faces the light (-x, +v), as the lit
    // frustum's side is against its top.
    const float facing = std::clamp(0.5f - 0.5f * (du * 0.8f - dv * 0.6f) / std::max(base, 1e-4f), 0.0f, 1.0f);
    const Rgba side = scaled(cyan, 0.55f + 0.3f * facing);
    // The whole base disc gets the side colour, and the top painted over it leaves a crescent:
    // about 0.097 wide towards the camera and 0.017 on the far side.
    c = content::mix(c, side, 1 - smoothstep(kBase - kEdge, kBase + kEdge, base));
    // The top: glossy cyan with the sheen band across its camera-side half.
    const float across = (du + kShift) / kTop;
    const float sheen = std::exp(-std::pow((across - 0.4f) * 3, 2.0f));
    const float speck = tiledFractal(u * 32, v * 32, 32, 2, 65) * 0.12f;
    const Rgba cap = content::mix(scaled(cyan, 0.9f + speck), Rgba{1, 1, 1, 1}, 0.35f * sheen);
    return content::mix(c, cap, 1 - smoothstep(kTop - kEdge, kTop + kEdge, top));
  });
}

platform::Image floorTiles() {
  return shade(128, 128, [](float u, float v) {
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    // Each tile draws half of the grout along its own border; the neighbouring repeat supplies the
    // other half.
    const float grout = 1 - smoothstep(0.015f, 0.04f, edge);
    const float grain = tiledFractal(u * 8, v * 8, 8, 4, 51);
    const float bevel = 0.85f + 0.15f * smoothstep(0.03f, 0.12f, edge);
    const Rgba tile = scaled(Rgba{0.72f, 0.62f, 0.46f, 1}, (0.78f + 0.3f * grain) * bevel);
    return content::mix(tile, Rgba{0.25f, 0.22f, 0.2f, 1}, grout);
  });
}

platform::Image hedge() {
  return shade(256, 256, [](float u, float v) {
    // Overlapping leaves: dark gaps between bright, slightly yellow tips.
    const float leaves = tiledFractal(u * 24, v * 24, 24, 3, 71);
    const float clumps = tiledFractal(u * 6, v * 6, 6, 2, 72);
    // Fine leaves dominate, and the coarse clumps lighten or darken whole groups of them.
    const float light = smoothstep(0.35f, 0.75f, leaves * 0.7f + clumps * 0.3f);
    const Rgba deep{0.08f, 0.26f, 0.08f, 1}, leaf{0.36f, 0.72f, 0.22f, 1}, tip{0.70f, 0.90f, 0.36f, 1};
    // Tips depend on the leaf noise alone, so just its highest peaks turn yellow, even in a dark
    // clump.
    return content::mix(content::mix(deep, leaf, light), tip, smoothstep(0.8f, 1.0f, leaves));
  });
}

platform::Image ice() {
  return shade(256, 256, [](float u, float v) {
    // Cracked blue ice: Voronoi facets with bright cracks and a frosty sheen.
    float best = 9, second = 9;
    int bestId = 0;
    // The same search as in stones, on a 5 x 5 grid with one extra ring of cells.
    for (int j = -1; j <= 5; ++j)
      for (int i = -1; i <= 5; ++i) {
        // Adding 5 before the remainder keeps it non-negative: -1 becomes 4 and 5 becomes 0.
        // Jitter and tone both use these wrapped numbers, so facets carry on across the edge.
        const int wi = (i + 5) % 5, wj = (j + 5) % 5;
        const float cx = (i + hash01(wi, wj, 81)) / 5, cy = (j + hash01(wi, wj, 82)) / 5;
        const float d = std::hypot(u - cx, v - cy);
        if (d < best) second = best, best = d, bestId = wi * 5 + wj;
        else if (d < second) second = d;
      }
    const float crack = 1 - smoothstep(0.0f, 0.012f, second - best);
    const float tone = hash01(bestId, 1, 83), frost = tiledFractal(u * 16, v * 16, 16, 3, 84);
    const Rgba facet{0.45f + 0.2f * tone, 0.70f + 0.15f * tone, 0.95f, 1};
    return content::mix(scaled(facet, 0.8f + 0.3f * frost), Rgba{0.95f, 0.98f, 1.0f, 1}, crack);
  });
}

platform::Image crateWood() {
  return shade(128, 128, [](float u, float v) {
    // Planks with a frame and a diagonal brace, as on a shipping crate.
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const bool frame = edge < 0.12f;
    const bool brace = std::fabs(u - v) < 0.08f;
    // Frame and brace use diagonal coordinates, u + v along the grain and u - v across it. Planks
    // keep their grain along u.
    const float along = frame || brace ? u + v : u;
    const float grain = tiledFractal(along * 3, (frame || brace ? u - v : v) * 24, 24, 3, 91);
    // Four planks per image: within 0.03 of a plank's border the wood drops to 55% as a gap. The
    // frame and brace lie over the planks, so they show no gaps.
    const float plank = std::fabs(std::fmod(v * 4, 1.0f) - 0.5f) > 0.47f && !frame && !brace ? 0.55f : 1.0f;
    const Rgba wood = frame || brace ? Rgba{0.62f, 0.40f, 0.18f, 1} : Rgba{0.80f, 0.58f, 0.30f, 1};
    float nail = 0;
    for (float cu : {0.06f, 0.94f})
      for (float cv : {0.06f, 0.94f}) nail = std::max(nail, 1 - smoothstep(0.015f, 0.03f, std::hypot(u - cu, v - cv)));
    return content::mix(scaled(wood, (0.75f + 0.4f * grain) * plank), Rgba{0.3f, 0.3f, 0.32f, 1}, nail);
  });
}

platform::Image grass() {
  return shade(128, 128, [](float u, float v) {
    const float blades = tiledFractal(u * 32, v * 32, 32, 2, 101);
    const float patches = tiledFractal(u * 4, v * 4, 4, 3, 102);
    const Rgba dry{0.55f, 0.55f, 0.22f, 1}, lush{0.22f, 0.52f, 0.16f, 1};
    // Broad patches choose between lush and dry, then the fine noise varies the brightness of
    // single blades.
    return scaled(content::mix(lush, dry, smoothstep(0.55f, 0.8f, patches)), 0.7f + 0.5f * blades);
  });
}

platform::Image flagstones() {
  return shade(128, 128, [](float u, float v) {
    // Two rows of offset slabs per tile, dark joints, worn grey-brown faces.
    const float row = std::floor(v * 2), shift = std::fmod(row, 2.0f) * 0.25f;
    const float su = u * 2 + shift, sv = v * 2;
    const float eu = std::fabs(su - std::round(su)), ev = std::fabs(sv - std::round(sv));
    const float joint = 1 - smoothstep(0.02f, 0.05f, std::min(eu, ev));
    // The remainder joins the slab cut by the edge: in the shifted row su reaches 2.25, and column
    // 2 gets the tone of column 0.
    const float tone = hash01(static_cast<int>(std::floor(su)) % 2, static_cast<int>(row), 111);
    const float wear = tiledFractal(u * 8, v * 8, 8, 4, 112);
    const Rgba slab{0.50f + 0.12f * tone, 0.47f + 0.08f * tone, 0.42f, 1};
    return content::mix(scaled(slab, 0.7f + 0.5f * wear), Rgba{0.12f, 0.11f, 0.10f, 1}, joint);
  });
}

platform::Image treadPlate() {
  return shade(128, 128, [](float u, float v) {
    // Diamond plate: raised bars alternating in direction on a steel sheet.
    const float cu = u * 6, cv = v * 6;
    // Position inside the cell, measured from its centre, from -0.5 to 0.5.
    const float fu = cu - std::floor(cu) - 0.5f, fv = cv - std::floor(cv) - 0.5f;
    // A checkerboard of directions. Six cells per side is an even number, so the alternation
    // continues into the next repeat; an odd count would break it.
    const bool flip = (static_cast<int>(std::floor(cu)) + static_cast<int>(std::floor(cv))) % 2 != 0;
    // a measures across the bar and b along it; flipping swaps the two diagonals and turns the bar
    // by 90 degrees.
    const float a = flip ? fu + fv : fu - fv, b = flip ? fu - fv : fu + fv;
    const float bar = (1 - smoothstep(0.08f, 0.14f, std::fabs(a))) * (1 - smoothstep(0.3f, 0.36f, std::fabs(b)));
    const float brushed = tiledFractal(u * 32, v * 32, 32, 2, 121);
    const Rgba steel = scaled(Rgba{0.40f, 0.43f, 0.47f, 1}, 0.8f + 0.25f * brushed);
    return content::mix(steel, Rgba{0.92f, 0.94f, 0.97f, 1}, bar);
  });
}

// A glossy plastic colour: bright, with a soft sheen band so shapes read.
platform::Image gloss(Rgba colour, uint32_t seed) {
  return shade(64, 64, [=](float u, float v) {
    // The band is centred at v = 0.3 and, with the weight below, turns the colour at most 35%
    // white.
    const float sheen = std::exp(-std::pow((v - 0.3f) * 6, 2.0f));
    const float speck = tiledFractal(u * 8, v * 8, 8, 2, seed) * 0.12f;
    return content::mix(scaled(colour, 0.9f + speck), Rgba{1, 1, 1, 1}, 0.35f * sheen);
  });
}

platform::Image clockFace() {
  content::Canvas canvas = shadeCanvas(128, 128, [](float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    // Everything beyond the dial is gold, including the corners of the square.
    if (r > 0.46f) return Rgba{0.95f, 0.75f, 0.2f, 1}; // gold rim
    Rgba face{0.98f, 0.97f, 0.92f, 1};
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    const float tick = std::fabs(std::fmod(angle / (2 * kPi) * 12 + 12.5f, 1.0f) - 0.5f);
    if (r > 0.36f && r < 0.43f && tick > 0.44f) face = {0.1f, 0.1f, 0.2f, 1};
    // Hands at ten past ten.
    const auto hand = [&](float a, float length, float width) {
      const float dx = u - 0.5f, dy = v - 0.5f;
      // Rotates the point into the hand's own axes: distance along it and distance to the side.
      const float along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
      // The small negative limit lets the hand stick out a little behind the centre.
      return along > -0.03f && along < length && std::fabs(across) < width;
    };
    // -pi/2 points to twelve and 1.05 radians is about 60 degrees, or two hours. The short, wide
    // hand therefore points to ten and the long, thin one to two.
    if (hand(-kPi / 2 - 1.05f, 0.24f, 0.03f) || hand(-kPi / 2 + 1.05f, 0.34f, 0.02f)) face = {0.1f, 0.1f, 0.2f, 1};
    // The hub comes last so that it covers where the hands cross.
    if (r < 0.035f) face = {0.85f, 0.1f, 0.1f, 1};
    return face;
  });
  return canvas.image();
}

platform::Image glueLabel() {
  content::Canvas canvas = shadeCanvas(128, 64, [](float, float v) {
    if (v < 0.15f || v > 0.85f) return Rgba{1.0f, 1.0f, 1.0f, 1};
    return Rgba{1.0f, 0.55f, 0.05f, 1};
  });
  // The text goes over the finished background, which is why the label is painted on a canvas.
  canvas.text(content::boldFont(), 24, "GLUE", 64, 16, {1, 1, 1, 1}, {1, 0.95f, 0.7f, 1});
  return canvas.image();
}

platform::Image shieldEmblem() {
  return shade(128, 128, [](float u, float v) {
    const float x = u - 0.5f, y = v - 0.45f;
    const float angle = std::atan2(y, x) + kPi / 2, r = std::hypot(x, y);
    // Five points: the radius swings linearly between the notches and the tips.
    const float tip = std::fabs(std::fmod(angle / (2 * kPi) * 5 + 10.0f, 1.0f) - 0.5f) * 2;
    const float star = 0.26f - 0.16f * tip;
    const float rim = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    // The tests run from the front layer to the back: rim, star, then the blue field shaded along
    // v.
    if (rim < 0.08f) return Rgba{0.9f, 0.92f, 1.0f, 1};
    if (r < star) return Rgba{1.0f, 0.85f, 0.2f, 1};
    return content::mix(Rgba{0.2f, 0.45f, 1.0f, 1}, Rgba{0.1f, 0.2f, 0.6f, 1}, v);
  });
}

platform::Image medkit() {
  return shade(64, 64, [](float u, float v) {
    // Two crossed bars, each 0.6 long and 0.2 wide.
    const bool cross = (std::fabs(u - 0.5f) < 0.1f && std::fabs(v - 0.5f) < 0.3f) ||
                       (std::fabs(v - 0.5f) < 0.1f && std::fabs(u - 0.5f) < 0.3f);
    return cross ? Rgba{0.95f, 0.1f, 0.1f, 1} : Rgba{0.97f, 0.97f, 0.97f, 1};
  });
}

platform::Image hazardStripes() {
  return shade(64, 64, [](float u, float v) {
    // A stripe pair repeats every 0.5 of u + v. Crossing the image adds 1, which is two whole
    // pairs, so the diagonal stripes continue into the next repeat.
    const bool black = std::fmod(u + v + 2.0f, 0.5f) < 0.25f;
    return black ? Rgba{0.08f, 0.08f, 0.08f, 1} : Rgba{1.0f, 0.82f, 0.05f, 1};
  });
}

} // namespace

// Every entry is opaque and named ".jpg". The gloss items differ in colour and speck seed alone.
std::vector<NamedImage> paintMeshTextures() {
  return {
      {"wall_brick.jpg", bricks()},
      {"wall_cap.jpg", cap()},
      {"wall_stone.jpg", stones()},
      {"wall_metal.jpg", metal()},
      {"wall_tech.jpg", tech()},
      {"wall_tech_top.jpg", techTop()},
      {"floor_tile.jpg", floorTiles()},
      {"wall_hedge.jpg", hedge()},
      {"wall_ice.jpg", ice()},
      {"crate_wood.jpg", crateWood()},
      {"floor_grass.jpg", grass()},
      {"floor_stone.jpg", flagstones()},
      {"floor_metal.jpg", treadPlate()},
      {"item_red.jpg", gloss({1.0f, 0.12f, 0.15f, 1}, 61)},
      {"item_gold.jpg", gloss({1.0f, 0.78f, 0.15f, 1}, 62)},
      {"item_orange.jpg", gloss({1.0f, 0.5f, 0.05f, 1}, 63)},
      {"item_green.jpg", gloss({0.2f, 0.9f, 0.25f, 1}, 64)},
      {"item_cyan.jpg", gloss({0.2f, 0.95f, 1.0f, 1}, 65)},
      {"item_silver.jpg", gloss({0.85f, 0.88f, 0.95f, 1}, 66)},
      {"item_white.jpg", gloss({1.0f, 1.0f, 1.0f, 1}, 67)},
      {"item_black.jpg", gloss({0.16f, 0.16f, 0.2f, 1}, 68)},
      {"clock_face.jpg", clockFace()},
      {"glue_label.jpg", glueLabel()},
      {"shield_emblem.jpg", shieldEmblem()},
      {"medkit.jpg", medkit()},
      {"trap_stripes.jpg", hazardStripes()},
  };
}

} // namespace nibbla_content
