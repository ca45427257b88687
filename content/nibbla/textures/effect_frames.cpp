/*
 * Computes effect images pixel by pixel from the position (u, v), a time t and fixed seeds, and
 * returns them as named images. The sequence helper turns a frame index into t and calls a
 * painter, which hands a per-pixel function to shade. Images for additive drawing express their
 * fade as brightness falling to black, while the .tga sprites carry it in alpha. Nothing is shared
 * between painters except the small helpers for radius, fire colour and edge fade.
 */
#include "content/nibbla/textures/effect_frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/nibbla/textures/paint.h"

namespace nibbla_content {
namespace {

using content::Rgba;
constexpr float kPi = std::numbers::pi_v<float>;

// Fire colours by heat: black, deep red, orange, yellow, white.
Rgba fire(float heat) {
  // Callers pass heat below 0 and above 1, so it is clamped before it picks a stop.
  heat = std::clamp(heat, 0.0f, 1.0f);
  const Rgba stops[] = {{0, 0, 0, 1}, {0.55f, 0.06f, 0.02f, 1}, {1.0f, 0.45f, 0.05f, 1}, {1.0f, 0.85f, 0.25f, 1}, {1, 1, 0.9f, 1}};
  const float x = heat * 4;
  // The cap at 3 keeps stops[i + 1] in range when heat is exactly 1, which then mixes fully to the
  // last stop. Heat 0.6 gives x = 2.4, so the colour is 40% of the way from orange to yellow.
  const int i = std::min(3, static_cast<int>(x));
  return content::mix(stops[i], stops[i + 1], x - static_cast<float>(i));
}

// Distance from the centre, scaled so that 0 is the middle, 1 touches the middle of each side and
// about 1.41 is a corner.
float radius(float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) * 2; }

// Fades a glow out before the edge of its square, so no quad edge shows.
float edgeFade(float r) { return smoothstep(1.0f, 0.8f, r); }

// A billowing fireball at time t (0..1): grows, cools from white to red and
// breaks up into dark-edged smoke.
platform::Image fireball(int size, float t, uint32_t seed) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    // Adding t to the coordinates slides the noise from frame to frame, so the fire billows while
    // the seed stays the same.
    const float turbulence = tiledFractal(u * 5 + t * 1.5f, v * 5 - t * 2.0f, 64, 4, seed);
    // The square root makes the ball grow fast at first: the edge is 0.3 at t = 0, already 0.6 at
    // t = 0.25 and 0.9 at t = 1.
    const float edge = 0.3f + 0.6f * std::sqrt(t);
    // The larger edge comes first, so the result falls from 1 inside to 0 outside. Noise of 0.5
    // leaves the outline round; other values push it in or out.
    const float body = smoothstep(edge + 0.12f, edge - 0.12f, r + (turbulence - 0.5f) * 0.45f);
    // With noise at 0.5 the centre has heat 1.25 at t = 0 and 0.25 at t = 1. After the factor 1.2
    // below that is 1.5, clamped to white, and 0.3, just past deep red.
    const float heat = (1 - r / (edge + 0.1f)) * (1.25f - t) + (turbulence - 0.5f) * 0.6f;
    return scaled(fire(heat * 1.2f), body * (1.1f - 0.75f * t));
  });
}

// Smoke spreads and thins with t. At t = 1 the factor pow(1 - t, 0.6) is 0, so the last frame is
// black and the puff vanishes without a jump.
platform::Image smoke(int size, float t, uint32_t seed) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    const float billow = tiledFractal(u * 4 + t, v * 4 + t * 0.5f, 64, 5, seed);
    const float edge = 0.55f + 0.4f * t;
    const float density = smoothstep(edge, edge - 0.4f, r + (billow - 0.5f) * 0.6f) * (0.45f + 0.8f * billow);
    // Added onto the scene, so smoke stays a dim warm grey.
    const float light = std::min(1.0f, density * 0.6f * std::pow(1 - t, 0.6f));
    return Rgba{light * 0.95f, light * 0.88f, light * 0.8f, 1};
  });
}

// A quick white flash, then a spark ring flying outward.
platform::Image smallBlast(int size, float t, uint32_t seed) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    // The flash is gone from t = 0.25 on; in a sequence of 16 frames it shows in the first four.
    const float flash = std::exp(-r * r * 12) * std::max(0.0f, 1 - t * 4);
    // A soft ring whose centre line moves from radius 0.15 to 0.9 while it fades to nothing at t =
    // 1.
    const float ring = std::exp(-std::pow((r - 0.15f - 0.75f * t) * 9, 2.0f)) * (1 - t);
    // Splits the circle into 24 sectors of 15 degrees. The hash below takes the sector and the
    // seed but not t, so a spark keeps its direction through the sequence.
    const int ray = static_cast<int>((angle + kPi) / (2 * kPi) * 24);
    // Sparks run ahead of the ring and meet it at the end: at t = 0.25 they are at radius 0.45 and
    // the ring at about 0.34, at t = 1 both are at 0.9.
    const float spark = hash01(ray, 0, seed) > 0.5f ? std::exp(-std::pow((r - 0.9f * std::sqrt(t)) * 14, 2.0f)) : 0.0f;
    const float heat = flash + 0.8f * ring + 0.9f * spark * (1 - t);
    return scaled(fire(heat * 1.3f), edgeFade(r));
  });
}

// Rays around a glowing core; `tint` colours the outer light.
platform::Image starburst(int size, float brightness, float spread, float turn, int rays, Rgba tint) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    const float angle = std::atan2(v - 0.5f, u - 0.5f) + turn;
    // The absolute cosine peaks `rays` times per turn and the high power narrows each peak to a
    // beam. With 4 rays and no turn they point at 0, 90, 180 and 270 degrees. Taking the absolute
    // value also hides the jump of atan2 for odd ray counts.
    const float rayShape = std::pow(std::fabs(std::cos(angle * rays / 2.0f)), 24.0f);
    const float core = std::exp(-r * r / (0.02f + 0.1f * spread));
    const float beams = rayShape * std::exp(-r / (0.15f + 0.5f * spread));
    const float glow = std::exp(-r * r / (0.08f + 0.3f * spread)) * 0.5f;
    // Brightness may exceed 1, so both weights are clamped before mixing.
    const float white = std::clamp(core * brightness, 0.0f, 1.0f);
    const float light = std::clamp((beams + glow) * brightness, 0.0f, 1.0f);
    return scaled(content::mix(scaled(tint, light), Rgba{1, 1, 1, 1}, white), edgeFade(r));
  });
}

// A glowing ring with spokes that turn from frame to frame.
platform::Image swirl(int size, float t, float turn, Rgba tint) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    const float angle = std::atan2(v - 0.5f, u - 0.5f) + turn;
    const float ring = std::exp(-std::pow((r - 0.5f - 0.15f * t) * 7, 2.0f));
    // Six spokes, bent into a spiral by the r * 8 term. The factor on the angle must stay a whole
    // number, or a seam shows where atan2 jumps from pi to -pi.
    const float spokes = std::pow(0.5f + 0.5f * std::sin(angle * 6 + r * 8), 6.0f) * std::exp(-r * 1.5f);
    const float core = std::exp(-r * r * 10) * 0.7f;
    return scaled(content::mix(tint, Rgba{1, 1, 1, 1}, core), std::clamp(ring + spokes + core, 0.0f, 1.0f) * edgeFade(r));
  });
}

// A jagged vertical bolt from top to bottom with a side branch and a blue glow.
platform::Image lightning(int width, int height, uint32_t seed) {
  constexpr int kKinks = 12;
  std::vector<glm::vec2> bolt;
  for (int i = 0; i <= kKinks; ++i) {
    // Both ends stay at the middle, so the bolt meets the centre of the top and bottom edges; the
    // kinks between them stray up to 0.275 to either side.
    const float x = i == 0 || i == kKinks ? 0.5f : 0.5f + (hash01(i, 1, seed) - 0.5f) * 0.55f;
    bolt.push_back({x, static_cast<float>(i) / kKinks});
  }
  // The branch leaves from a kink in the upper or middle part: a hash of 0.5 gives kink 5, at
  // height 5/12.
  const int from = 3 + static_cast<int>(hash01(0, 2, seed) * 5);
  const float side = hash01(0, 3, seed) < 0.5f ? -1.0f : 1.0f;
  const std::vector<glm::vec2> branch = {bolt[from], bolt[from] + glm::vec2(side * 0.2f, 0.12f),
                                         bolt[from] + glm::vec2(side * 0.3f, 0.3f)};
  // Shortest distance from p to a polyline. Points are scaled to pixels first, because the image
  // is not square and the glow would otherwise be stretched.
  const auto distance = [](const std::vector<glm::vec2>& line, glm::vec2 p, glm::vec2 scale) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const glm::vec2 a = line[i] * scale, b = line[i + 1] * scale, q = p * scale;
      // Projects onto the segment and clamps to its ends. Neighbouring points must differ, or this
      // divides by zero; here their heights do.
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      best = std::min(best, glm::length(q - (a + t * (b - a))));
    }
    return best;
  };
  const glm::vec2 pixels(static_cast<float>(width), static_cast<float>(height));
  return shade(width, height, [&](float u, float v) {
    // The extra 0.8 pixels make the branch thinner and dimmer than the bolt: on its centre line
    // the white core is about 0.65 instead of 1.
    const float d = std::min(distance(bolt, {u, v}, pixels), distance(branch, {u, v}, pixels) + 0.8f);
    const float core = std::exp(-d * d / 1.5f), glow = std::exp(-d / 5.0f) * 0.7f;
    return content::mix(Rgba{0.35f * glow, 0.5f * glow, 1.0f * glow, 1}, Rgba{1, 1, 1, 1}, core);
  });
}

platform::Image alphaBall(int size, Rgba inner, Rgba outer) {
  return shade(size, size, [=](float u, float v) {
    const float r = radius(u, v);
    Rgba c = content::mix(inner, outer, smoothstep(0.0f, 0.8f, r));
    // Alpha carries the fade, opaque up to radius 0.55 and gone at 1, while the colour keeps its
    // strength and leaves no dark rim.
    c.a = smoothstep(1.0f, 0.55f, r);
    return c;
  });
}

platform::Image scorchMark() {
  return shade(128, 128, [](float u, float v) {
    const float r = radius(u, v);
    const float n = tiledFractal(u * 6, v * 6, 6, 4, 91);
    const float body = smoothstep(0.95f, 0.45f, r + (n - 0.5f) * 0.6f);
    return Rgba{0.08f + 0.1f * n, 0.05f + 0.05f * n, 0.03f, body * 0.9f};
  });
}

platform::Image shadow() {
  return shade(64, 64, [](float u, float v) {
    const float r = radius(u, v);
    return Rgba{0, 0, 0, 0.65f * smoothstep(1.0f, 0.2f, r)};
  });
}

platform::Image cloudLayer(Rgba sky, Rgba cloud, uint32_t seed) {
  return shade(256, 256, [=](float u, float v) {
    // The noise period equals the coordinate factor, 4, so opposite edges match and the layer
    // tiles. Change both together.
    const float n = tiledFractal(u * 4, v * 4, 4, 6, seed);
    const float cover = smoothstep(0.42f, 0.75f, n);
    return content::mix(sky, cloud, cover);
  });
}

// Frames base0 ... base(n-1), each from `paint(t)` with t running 0..1.
template <class Paint>
void sequence(std::vector<NamedImage>& out, const std::string& base, int count, Paint paint) {
  // The last frame lands exactly on t = 1, so count must be at least 2; a single frame would
  // divide 0 by 0. With 9 frames t steps by 1/8.
  for (int i = 0; i < count; ++i)
    out.emplace_back(base + std::to_string(i) + ".jpg", paint(static_cast<float>(i) / static_cast<float>(count - 1), i));
}

} // namespace

std::vector<NamedImage> paintEffectFrames() {
  std::vector<NamedImage> out;
  sequence(out, "fx1_", 9, [](float t, int) { return fireball(128, t, 101); });
  sequence(out, "e1_a", 8, [](float t, int) { return fireball(128, t * 0.9f, 102); });
  sequence(out, "me_", 16, [](float t, int) { return smallBlast(64, t, 103); });
  sequence(out, "smoka", 13, [](float t, int) { return smoke(64, t, 104); });
  sequence(out, "nm1", 10, [](float t, int) {
    // Brightness climbs from 0.5 to 1 at t = 0.2, then falls evenly to 0.2 at the end; the two
    // pieces meet at 1.
    const float brightness = t < 0.2f ? 0.5f + 2.5f * t : 1.0f - (t - 0.2f);
    return starburst(128, brightness * 1.4f, t, t * 0.6f, 8, {0.4f, 0.9f, 1.0f, 1});
  });
  sequence(out, "p1", 10, [](float t, int) { return swirl(64, t, t * 2, scaled({0.9f, 0.35f, 1.0f, 1}, 1 - 0.8f * t)); });
  sequence(out, "ea", 10, [](float t, int) { return starburst(64, 1.3f * (1 - t), t, t, 6, {0.3f, 1.0f, 0.35f, 1}); });
  // The spokes repeat every pi/3 and the four frames turn by pi/12 each, so the step after the
  // last frame matches the first and the animation loops.
  sequence(out, "born_effect", 4, [](float, int i) { return swirl(64, 0.3f, static_cast<float>(i) * kPi / 12, {1.0f, 0.3f, 0.9f, 1}); });
  // Each frame has its own seed, so the bolt jumps to a new shape instead of moving.
  sequence(out, "lightning1_", 8, [](float, int i) { return lightning(64, 128, 200 + static_cast<uint32_t>(i)); });
  out.emplace_back("blow0010.jpg", fireball(128, 0.3f, 105));
  out.emplace_back("carflr10.jpg", starburst(64, 1.2f, 0.3f, 0.0f, 4, {1.0f, 0.6f, 0.15f, 1}));
  out.emplace_back("carflr20.jpg", starburst(64, 1.2f, 0.3f, kPi / 4, 4, {0.5f, 0.7f, 1.0f, 1}));
  out.emplace_back("fire_ball.tga", alphaBall(32, {1, 1, 0.8f, 1}, {1.0f, 0.4f, 0.05f, 1}));
  out.emplace_back("sled1.tga", scorchMark());
  out.emplace_back("shade.tga", shadow());
  return out;
}

std::vector<NamedImage> paintClouds() {
  return {
      {"cloud1.jpg", cloudLayer({0.25f, 0.5f, 0.9f, 1}, {0.97f, 0.97f, 1.0f, 1}, 111)},
      {"cloud2.jpg", cloudLayer({0.55f, 0.25f, 0.45f, 1}, {1.0f, 0.75f, 0.5f, 1}, 112)},
      {"cloud3.jpg", cloudLayer({0.04f, 0.04f, 0.15f, 1}, {0.45f, 0.4f, 0.7f, 1}, 113)},
  };
}

} // namespace nibbla_content
