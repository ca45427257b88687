#include "content/nibbla/textures/mesh_textures.h"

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
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float bu = u * 4 + shift, bv = v * rows;
    const float eu = std::fabs(bu - std::round(bu)), ev = std::fabs(bv - std::round(bv));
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
    return scaled(Rgba{0.82f, 0.78f, 0.70f, 1}, (0.75f + 0.35f * grain) * (0.7f + 0.3f * smoothstep(0, 0.08f, edge)));
  });
}

platform::Image stones() {
  return shade(256, 256, [](float u, float v) {
    // Irregular blocks: the nearest of jittered cell centres (Voronoi).
    float best = 9, second = 9;
    int bestId = 0;
    for (int j = -1; j <= 4; ++j)
      for (int i = -1; i <= 4; ++i) {
        const float cx = (i + hash01((i + 4) % 4, (j + 4) % 4, 21)) / 4, cy = (j + hash01((i + 4) % 4, (j + 4) % 4, 22)) / 4;
        const float d = std::hypot(u - cx, v - cy);
        if (d < best) second = best, best = d, bestId = ((i + 4) % 4) * 4 + (j + 4) % 4;
        else if (d < second) second = d;
      }
    const float joint = 1 - smoothstep(0.0f, 0.02f, second - best);
    const float tone = hash01(bestId, 0, 23), grain = tiledFractal(u * 16, v * 16, 16, 4, 24);
    const Rgba stone{0.55f + 0.15f * tone, 0.56f + 0.12f * tone, 0.60f + 0.1f * tone, 1};
    return content::mix(scaled(stone, 0.7f + 0.5f * grain), Rgba{0.18f, 0.17f, 0.16f, 1}, joint);
  });
}

platform::Image metal() {
  return shade(256, 256, [](float u, float v) {
    const float brushed = tiledFractal(u * 64, v * 2, 64, 2, 31);
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const float bevel = smoothstep(0.02f, 0.07f, edge);
    float rivet = 0;
    for (float cu : {0.06f, 0.94f})
      for (float cv : {0.06f, 0.5f, 0.94f}) rivet = std::max(rivet, 1 - smoothstep(0.015f, 0.025f, std::hypot(u - cu, v - cv)));
    const float stripe = std::fabs(v - 0.5f) < 0.08f ? 1.0f : 0.0f;
    Rgba c = scaled(Rgba{0.55f, 0.65f, 0.80f, 1}, 0.75f + 0.3f * brushed);
    c = content::mix(c, Rgba{0.25f, 0.40f, 0.70f, 1}, stripe * 0.7f);
    c = scaled(c, 0.6f + 0.4f * bevel);
    return content::mix(c, Rgba{0.92f, 0.94f, 1.0f, 1}, rivet);
  });
}

platform::Image tech() {
  return shade(256, 256, [](float u, float v) {
    const float grid = std::min(std::fabs(u * 4 - std::round(u * 4)), std::fabs(v * 4 - std::round(v * 4)));
    const float glow = std::exp(-grid * grid * 400);
    const float panel = tiledFractal(u * 8, v * 8, 8, 2, 41);
    return content::mix(Rgba{0.10f + 0.1f * panel, 0.18f + 0.1f * panel, 0.28f + 0.12f * panel, 1},
                        Rgba{0.3f, 1.0f, 0.95f, 1}, glow);
  });
}

platform::Image floorTiles() {
  return shade(128, 128, [](float u, float v) {
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const float grout = 1 - smoothstep(0.015f, 0.04f, edge);
    const float grain = tiledFractal(u * 8, v * 8, 8, 4, 51);
    const float bevel = 0.85f + 0.15f * smoothstep(0.03f, 0.12f, edge);
    const Rgba tile = scaled(Rgba{0.72f, 0.62f, 0.46f, 1}, (0.78f + 0.3f * grain) * bevel);
    return content::mix(tile, Rgba{0.25f, 0.22f, 0.2f, 1}, grout);
  });
}

// A glossy plastic colour: bright, with a soft sheen band so shapes read.
platform::Image gloss(Rgba colour, uint32_t seed) {
  return shade(64, 64, [=](float u, float v) {
    const float sheen = std::exp(-std::pow((v - 0.3f) * 6, 2.0f));
    const float speck = tiledFractal(u * 8, v * 8, 8, 2, seed) * 0.12f;
    return content::mix(scaled(colour, 0.9f + speck), Rgba{1, 1, 1, 1}, 0.35f * sheen);
  });
}

platform::Image clockFace() {
  content::Canvas canvas = shadeCanvas(128, 128, [](float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    if (r > 0.46f) return Rgba{0.95f, 0.75f, 0.2f, 1}; // gold rim
    Rgba face{0.98f, 0.97f, 0.92f, 1};
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    const float tick = std::fabs(std::fmod(angle / (2 * kPi) * 12 + 12.5f, 1.0f) - 0.5f);
    if (r > 0.36f && r < 0.43f && tick > 0.44f) face = {0.1f, 0.1f, 0.2f, 1};
    // Hands at ten past ten.
    const auto hand = [&](float a, float length, float width) {
      const float dx = u - 0.5f, dy = v - 0.5f;
      const float along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
      return along > -0.03f && along < length && std::fabs(across) < width;
    };
    if (hand(-kPi / 2 - 1.05f, 0.24f, 0.03f) || hand(-kPi / 2 + 1.05f, 0.34f, 0.02f)) face = {0.1f, 0.1f, 0.2f, 1};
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
    if (rim < 0.08f) return Rgba{0.9f, 0.92f, 1.0f, 1};
    if (r < star) return Rgba{1.0f, 0.85f, 0.2f, 1};
    return content::mix(Rgba{0.2f, 0.45f, 1.0f, 1}, Rgba{0.1f, 0.2f, 0.6f, 1}, v);
  });
}

platform::Image medkit() {
  return shade(64, 64, [](float u, float v) {
    const bool cross = (std::fabs(u - 0.5f) < 0.1f && std::fabs(v - 0.5f) < 0.3f) ||
                       (std::fabs(v - 0.5f) < 0.1f && std::fabs(u - 0.5f) < 0.3f);
    return cross ? Rgba{0.95f, 0.1f, 0.1f, 1} : Rgba{0.97f, 0.97f, 0.97f, 1};
  });
}

platform::Image hazardStripes() {
  return shade(64, 64, [](float u, float v) {
    const bool black = std::fmod(u + v + 2.0f, 0.5f) < 0.25f;
    return black ? Rgba{0.08f, 0.08f, 0.08f, 1} : Rgba{1.0f, 0.82f, 0.05f, 1};
  });
}

} // namespace

std::vector<NamedImage> paintMeshTextures() {
  return {
      {"wall_brick.jpg", bricks()},
      {"wall_cap.jpg", cap()},
      {"wall_stone.jpg", stones()},
      {"wall_metal.jpg", metal()},
      {"wall_tech.jpg", tech()},
      {"floor_tile.jpg", floorTiles()},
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
