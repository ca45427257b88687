// Animated effect sheets: explosions, fire, lightning, water, the hover
// glow and the target marker. Most are drawn additively, so black is empty.
#include <algorithm>
#include <cmath>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Point;
using content::Rgba;


float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Black body colour ramp: 0 dark red, 0.5 orange, 1 white-yellow.
Rgba heat(float t) {
  t = clamp01(t);
  return {clamp01(t * 2.2f), clamp01(t * 1.6f - 0.35f), clamp01(t * 2.0f - 1.2f), 1};
}

// One 64 x 64 explosion frame: a turbulent fireball that swells, cools and
// breaks into smoke and sparks as `t` runs from 0 to 1.
void explosionFrame(Canvas& c, int ox, int oy, float t, uint32_t seed) {
  const float radius = 12 + 18 * std::sqrt(t);
  const float fade = t < 0.1f ? 0.7f + 3 * t : 1 - (t - 0.1f) / 0.9f;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float turbulence = content::fractalNoise(dx * 0.09f + t * 3, dy * 0.09f - t * 2, seed, 4);
      const float shaped = d / radius - (turbulence - 0.5f) * 0.9f;
      if (shaped >= 1) continue;
      const float core = 1 - shaped;
      const float temperature = core * (1.6f - t * 1.3f) + turbulence * 0.2f;
      c.add(ox + x, oy + y, heat(temperature), clamp01(core * 2.5f) * fade);
    }
  // Sparks flying out ahead of the fireball.
  for (int i = 0; i < 10; ++i) {
    const float a = i * 2.4f + seed, speed = 0.6f + content::valueNoise(float(i), 3.3f, seed) * 0.6f;
    const float r = radius * 0.6f + 20 * t * speed;
    c.glow(ox + 32 + std::cos(a) * r, oy + 32 + std::sin(a) * r, 1.5f, {1, 0.8f, 0.4f, 1},
           1.0f * (1 - t) * (t > 0.05f));
  }
}

Canvas explosion() {
  Canvas sheet(256, 256, {0, 0, 0, 1});
  for (int f = 0; f < 16; ++f) explosionFrame(sheet, (f % 4) * 64, (f / 4) * 64, f / 15.0f, 101);
  return sheet;
}

// A jagged bolt from (x0, y0) to (x1, y1), each segment glowing.
void bolt(Canvas& c, float x0, float y0, float x1, float y1, float jag, uint32_t seed, float strength, int depth) {
  const int steps = 10;
  float px = x0, py = y0;
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / steps;
    const float off = i == steps ? 0 : (content::valueNoise(i * 1.7f, float(seed % 97), seed) - 0.5f) * jag;
    const float nx = x0 + (x1 - x0) * t + off, ny = y0 + (y1 - y0) * t;
    const int samples = 1 + int(std::hypot(nx - px, ny - py) * 1.5f);
    for (int k = 0; k < samples; ++k) {
      const float s = float(k) / samples;
      const float sx = px + (nx - px) * s, sy = py + (ny - py) * s;
      c.glow(sx, sy, 4.5f, {0.35f, 0.45f, 1, 1}, 0.05f * strength);
      c.glow(sx, sy, 1.4f, {0.9f, 0.95f, 1, 1}, 0.3f * strength);
    }
    if (depth > 0 && i == 4)
      bolt(c, nx, ny, nx + (seed % 2 ? 14.0f : -14.0f), ny + 18, jag * 0.6f, seed * 7 + 3, strength * 0.6f, depth - 1);
    px = nx;
    py = ny;
  }
}

void lightningFrame(Canvas& c, int ox, int oy, int frame) {
  const float strength = frame % 3 == 2 ? 0.55f : 1.0f;
  bolt(c, ox + 28.0f + frame % 3 * 4, oy + 1.0f, ox + 32.0f, oy + 50.0f, 16, 17 + frame * 13, strength, 1);
  c.glow(ox + 32, oy + 50, 8, {0.5f, 0.6f, 1, 1}, 0.7f * strength);
}

void fireFrame(Canvas& c, int ox, int oy, int frame) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (x + 0.5f - 32) / 22, up = (58 - (y + 0.5f)) / 50; // 0 at the base, 1 at the top
      if (up < 0 || up >= 1) continue;
      const float n = content::fractalNoise(x * 0.12f, y * 0.1f + frame * 0.8f, 211, 4);
      const float width = (1 - up) * 1.1f + 0.1f;
      const float flame = 1 - std::abs(dx) / width - up * 0.55f + (n - 0.5f) * 1.1f;
      if (flame <= 0) continue;
      c.add(ox + x, oy + y, heat(flame * 1.05f + 0.05f), clamp01(flame * 2.2f));
    }
}

Canvas lightAndFire() {
  Canvas sheet(256, 256, {0, 0, 0, 1});
  for (int f = 0; f < 8; ++f) {
    lightningFrame(sheet, (f % 4) * 64, (f / 4) * 64, f);
    fireFrame(sheet, (f % 4) * 64, 128 + (f / 4) * 64, f);
  }
  return sheet;
}

// A splash: a column of water shoots up, a crown of drops of uneven size
// and speed flies out and falls back, and ripples spread over the surface
// under a fading veil of spray.
struct Drop {
  float angle, kick, size;
};

Drop dropOf(int i) {
  const float jitter = content::valueNoise(i * 2.3f, 7.5f, 29) - 0.5f;
  return {(i + jitter) / 18.0f * 2 * kPi, 0.5f + 0.5f * content::valueNoise(i * 1.9f, 0.5f, 23),
          1.2f + 1.2f * content::valueNoise(i * 3.1f, 4.5f, 31)};
}

Point dropAt(const Drop& d, float t) {
  const float spread = (5 + 24 * t) * d.kick;
  const float height = 36 * 4 * t * (1 - t) * (0.45f + 0.55f * d.kick);
  return {32 + std::cos(d.angle) * spread, 46 - height + std::sin(d.angle) * spread * 0.35f};
}

void waterFrame(Canvas& c, int ox, int oy, float t) {
  const Rgba water{0.25f, 0.55f, 1, 1}, foam{0.8f, 0.92f, 1, 1};
  c.glow(ox + 32.0f, oy + 44.0f, 9 + 10 * t, water, 0.35f * (1 - t) * (1 - t));
  for (int ring = 0; ring < 2; ++ring) {
    if (t < ring * 0.3f) continue;
    const float r = 5 + 24 * (t - ring * 0.3f);
    for (int i = 0; i < 90; ++i) {
      const float a = i * 2 * kPi / 90;
      c.glow(ox + 32 + std::cos(a) * r, oy + 46 + std::sin(a) * r * 0.35f, 1.3f, water, 0.22f * (1 - t));
    }
  }
  if (t < 0.6f) {
    const float top = 46 - 34 * std::sin(t / 0.6f * kPi);
    for (float y = 46; y > top; y -= 1.5f) {
      const float sway = (content::valueNoise(y * 0.3f, t * 4, 37) - 0.5f) * 2;
      c.glow(ox + 32 + sway, oy + y, 3.5f - (46 - y) * 0.05f, foam, 0.25f);
    }
  }
  for (int i = 0; i < 18; ++i) {
    const Drop d = dropOf(i);
    for (int k = 0; k < 3; ++k) { // the drop and a short streak behind it
      const Point p = dropAt(d, std::max(0.0f, t - k * 0.03f));
      c.glow(ox + p.x, oy + p.y, d.size - k * 0.35f, k ? water : foam, 0.75f - k * 0.22f);
    }
  }
}

Canvas waterSheet() {
  Canvas sheet(256, 128, {0, 0, 0, 1});
  for (int f = 0; f < 8; ++f) waterFrame(sheet, (f % 4) * 64, (f / 4) * 64, (f + 0.5f) / 8);
  return sheet;
}

// Hover glow: a hex ring whose light runs round the outline, frame k of 16
// at u = k div 4, v = k mod 4 of the sheet. Tinted by the player colour.
Canvas hoverGlow() {
  Canvas sheet(256, 256, {0, 0, 0, 1});
  for (int k = 0; k < 16; ++k) {
    const int ox = 64 * (k / 4), oy = 64 * (k % 4);
    const float phase = (k - 1) / 15.0f * 2 * kPi;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float d = -cellDepth(x, y).inside;
        const float angle = std::atan2(y + 0.5f - 31.5f, x + 0.5f - 31.5f);
        const float runner = std::pow(0.5f + 0.5f * std::cos(angle - phase), 6.0f);
        const float ring = std::exp(-(d + 2.5f) * (d + 2.5f) / 5.0f);
        const float inner = d < 0 ? 0.12f * std::exp(d / 8) : 0;

        sheet.add(ox + x, oy + y, {1, 1, 1, 1}, ring * (0.45f + 0.55f * runner) + inner);
      }
  }
  return sheet;
}

// Target marker: a red hex outline with corner brackets.
Canvas targetHex() {
  Canvas c(64, 64, {0, 0, 0, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The marker is drawn opaque over the cell: only the ring may have
      // colour, everything else stays exact black so the key cuts it away.
      const float d = -cellDepth(x, y).inside;
      const float ring = std::exp(-(d + 3) * (d + 3) / 3.0f);
      if (ring > 0.3f) c.blend(x, y, mix(Rgba{0.85f, 0.2f, 0.05f, 1}, Rgba{1, 0.85f, 0.5f, 1}, ring * ring), 1);
    }
  c.liftDarkPixels();
  return c;
}

// Mouse pointer: a gold targeting ring whose three ticks turn through the
// eight 32 x 32 frames; the hot spot is the centre.
Canvas mouseStrip() {
  Canvas c(256, 32, {0, 0, 0, 0});
  for (int f = 0; f < 8; ++f) {
    const float cx = f * 32 + 16, cy = 16, turn = f * 2 * kPi / 24;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
        const float ring = clamp01(1.2f - std::abs(d - 10));
        if (ring > 0)
          c.blend(f * 32 + x, y, mix(Rgba{1, 0.95f, 0.6f, 1}, Rgba{0.8f, 0.45f, 0.05f, 1}, (y + 0.5f) / 32), ring);
      }
    for (int i = 0; i < 3; ++i) {
      const float a = turn + i * 2 * kPi / 3, ca = std::cos(a), sa = std::sin(a);
      c.fillPolygon({{cx + ca * 15, cy + sa * 15},
                     {cx + ca * 8 - sa * 3, cy + sa * 8 + ca * 3},
                     {cx + ca * 8 + sa * 3, cy + sa * 8 - ca * 3}},
                    {1, 0.85f, 0.3f, 1});
    }
    c.fillPolygon({{cx - 1.5f, cy - 1.5f}, {cx + 1.5f, cy - 1.5f}, {cx + 1.5f, cy + 1.5f}, {cx - 1.5f, cy + 1.5f}},
                  {1, 1, 1, 1});
  }
  c.liftDarkPixels();
  return c;
}

// A glowing outline round a rounded rectangle, for the hover glows of the
// menu buttons: `frames` frames of w x h stacked down or across.
void buttonGlow(Canvas& c, int ox, int oy, int w, int h, float inset, float strength) {
  const float x0 = inset, y0 = inset * 0.6f, x1 = w - inset, y1 = h - inset * 0.6f, r = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
      const float qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - r;
      const float light = d > 0 ? std::exp(-d * d / 30.0f) : 0.55f + 0.45f * std::exp(-d * d / 8.0f);
      c.add(ox + x, oy + y, {0.45f, 0.8f, 1, 1}, light * strength);
    }
}

const float kGlowStrength[4] = {0.35f, 0.6f, 0.85f, 1.0f};

Canvas standardGlow() {
  Canvas c(144, 256, {0, 0, 0, 1});
  for (int f = 0; f < 4; ++f) buttonGlow(c, 0, f * 64, 144, 64, 22, kGlowStrength[f]);
  return c;
}

Canvas playerGlow() {
  Canvas c(256, 256, {0, 0, 0, 1});
  for (int f = 0; f < 4; ++f) buttonGlow(c, 0, f * 64, 256, 64, 18, kGlowStrength[f]);
  return c;
}

// Glowing chevrons pointing left (or right) for the board arrows.
Canvas arrowGlow(bool right) {
  Canvas c(256, 64, {0, 0, 0, 1});
  for (int f = 0; f < 4; ++f) {
    Canvas frame(64, 64, {0, 0, 0, 1});
    // The 37 x 39 arrow button covers the frame's middle (drawn 13 or 17
    // pixels in); the glow is a halo around it that reaches further out on
    // the side the arrow points to.
    const float left = right ? 17.0f : 13.0f, top = 13, rightEdge = left + 37, bottom = top + 39;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        float dx = std::max({left - px, 0.0f, px - rightEdge});
        const float dy = std::max({top - py, 0.0f, py - bottom});
        if ((right && px > rightEdge) || (!right && px < left)) dx *= 0.55f;
        const float light = std::exp(-(dx * dx + dy * dy) / 45.0f);
        frame.add(x, y, {0.45f, 0.8f, 1, 1}, light * kGlowStrength[f]);
      }
    c.paste(frame, f * 64, 0);
  }
  return c;
}

// A gold five-pointed star with a soft halo.
Canvas newStar() {
  Canvas c(32, 32, {0, 0, 0, 1});
  c.glow(16, 16, 9, {1, 0.7f, 0.2f, 1}, 0.6f);
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const float a = i * kPi / 5, r = i % 2 ? 5.0f : 13.0f;
    star.push_back({16 + r * std::sin(a), 16.5f - r * std::cos(a)});
  }
  c.fillPolygon(star, {1, 0.9f, 0.35f, 1});
  c.glow(16, 16, 3, {1, 1, 1, 1}, 0.9f);
  return c;
}

} // namespace

void paintEffects(const content::OutputFolder& out) {
  save(out, "EFFECT_EXPLOSION.bmp", explosion());
  save(out, "effect_Light&Fire.bmp", lightAndFire());
  save(out, "Effect_Water.bmp", waterSheet());
  save(out, "Gamecursor_texture.bmp", hoverGlow());
  save(out, "Target_Hex.bmp", targetHex());
  save(out, "Mouse_Texture.bmp", mouseStrip());
  save(out, "Effect_StandardGlow.bmp", standardGlow());
  save(out, "effect_PlayerGlow.bmp", playerGlow());
  save(out, "effect_leftArrow.bmp", arrowGlow(false));
  save(out, "effect_RightArrow.bmp", arrowGlow(true));
  save(out, "Special_NewStar.bmp", newStar());
}

} // namespace vorla_pictures
