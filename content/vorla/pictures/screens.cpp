// Title, buttons, panels and the other pictures of the menus and screens.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Point;
using content::Rgba;


// The title: gold lettering over a row of the seven player-coloured balls,
// on the colour key so it floats over whatever lies behind it.
Canvas title() {
  Canvas canvas(256, 64, {0, 0, 0, 0});
  canvas.text(content::boldFont(), 46, "VORLA", 128, -6, {1.0f, 0.93f, 0.55f}, {0.85f, 0.45f, 0.05f});
  for (int i = 0; i < 7; ++i) canvas.ball(128 + (i - 3) * 17.0f, 54.5f, 6.0f, kPlayerColours[i]);
  canvas.liftDarkPixels();
  return canvas;
}

// A glossy bevelled plate: dark rim, a light upper edge, a gradient face
// and a soft sheen over its top half.
void plate(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba top, Rgba bottom) {
  c.roundedRect(x0, y0, x1, y1, radius, {0.02f, 0.02f, 0.04f, 1}, {0.02f, 0.02f, 0.04f, 1});
  c.roundedRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1, content::mix(top, {1, 1, 1, 1}, 0.5f), bottom);
  c.roundedRect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, std::max(1.0f, radius - 3), top, bottom);
  c.roundedRect(x0 + 5, y0 + 4, x1 - 5, (y0 + y1) / 2, std::max(1.0f, radius - 4), {1, 1, 1, 0.22f}, {1, 1, 1, 0.04f});
}

const Rgba kButtonTop{0.25f, 0.42f, 0.7f, 1}, kButtonBottom{0.06f, 0.12f, 0.28f, 1};
const Rgba kPanelTop{0.10f, 0.13f, 0.22f, 1}, kPanelBottom{0.04f, 0.05f, 0.10f, 1};

Canvas button(int w, int h) {
  Canvas c(w, h, {0, 0, 0, 0});
  plate(c, 0, 0, float(w), float(h), 10, kButtonTop, kButtonBottom);
  c.liftDarkPixels();
  return c;
}

// The two board arrows side by side: left in {0, 0, 37, 39}, right in
// {39, 0, 76, 39}; the pressed pair is darker and sits a pixel lower.
Canvas arrows(bool pressed) {
  Canvas c(76, 39, {0, 0, 0, 0});
  const float drop = pressed ? 1.0f : 0.0f;
  const Rgba top = pressed ? Rgba{0.15f, 0.28f, 0.5f, 1} : kButtonTop;
  for (int side = 0; side < 2; ++side) {
    const float x0 = side * 39.0f;
    plate(c, x0, drop, x0 + 37, 38 + drop, 9, top, kButtonBottom);
    const float s = side ? 1.0f : -1.0f, cx = x0 + 18.5f, cy = 19 + drop;
    c.fillPolygon({{cx + s * 9, cy}, {cx - s * 6, cy - 10}, {cx - s * 6, cy + 10}}, {0.02f, 0.02f, 0.05f, 0.6f});
    c.fillPolygon({{cx + s * 8, cy - 1}, {cx - s * 6, cy - 10}, {cx - s * 6, cy + 8}}, {1, 0.9f, 0.5f, 1});
  }
  c.liftDarkPixels();
  return c;
}

// A framed panel with a faint grid, for the map and the player list.
Canvas panel(int w, int h) {
  Canvas c(w, h, {0, 0, 0, 0});
  plate(c, 0, 0, float(w), float(h), 12, {0.3f, 0.36f, 0.5f, 1}, {0.1f, 0.12f, 0.2f, 1});
  c.roundedRect(6, 6, w - 6.0f, h - 6.0f, 8, kPanelTop, kPanelBottom);
  for (int y = 8; y < h - 8; ++y)
    for (int x = 8; x < w - 8; ++x)
      if (x % 16 == 0 || y % 16 == 0) c.blend(x, y, {0.3f, 0.5f, 0.8f, 1}, 0.08f);
  c.liftDarkPixels();
  return c;
}

Canvas team() {
  Canvas c(21, 20, {0, 0, 0, 0});
  // Dark, so the white team number drawn on it reads clearly.
  plate(c, 0, 0, 21, 20, 6, {0.35f, 0.3f, 0.12f, 1}, {0.08f, 0.06f, 0.02f, 1});
  c.liftDarkPixels();
  return c;
}

// Human (in {0, 0, 20, 30}) and computer (in {20, 0, 55, 30}) icons.
Canvas computerHuman() {
  Canvas c(55, 30, {0, 0, 0, 0});
  const Rgba skin{0.95f, 0.8f, 0.6f, 1}, shirt{0.3f, 0.55f, 1, 1};
  c.roundedRect(2, 16, 18, 30, 6, shirt, {0.1f, 0.2f, 0.55f, 1});
  c.ball(10, 9, 6.5f, skin);
  // Computer: a monitor on a stand.
  c.roundedRect(23, 2, 53, 22, 3, {0.75f, 0.78f, 0.82f, 1}, {0.45f, 0.48f, 0.52f, 1});
  c.roundedRect(26, 5, 50, 19, 1, {0.15f, 0.45f, 0.75f, 1}, {0.05f, 0.15f, 0.35f, 1});
  c.fillPolygon({{35, 22}, {41, 22}, {43, 27}, {33, 27}}, {0.5f, 0.52f, 0.56f, 1});
  c.roundedRect(28, 26, 48, 29, 1, {0.6f, 0.62f, 0.66f, 1}, {0.35f, 0.37f, 0.4f, 1});
  c.liftDarkPixels();
  return c;
}

// Key help: a keycap per key with what it does, and a small note under
// the keys that only work at certain times.
Canvas keystroke() {
  struct Key {
    const char* cap;
    const char* does;
    const char* note;
  };
  const Key keys[7] = {{"F1", "Help", "while held"},
                       {"F2", "Screen size", "on the set-up screen"},
                       {"F3", "Statistics", ""},
                       {"F4", "Music on / off", ""},
                       {"F9", "Back to set-up", ""},
                       {"+", "Volume up", ""},
                       {"-", "Volume down", ""}};
  Canvas c(200, 200, {0, 0, 0, 0});
  plate(c, 0, 0, 200, 200, 12, {0.22f, 0.26f, 0.38f, 1}, {0.08f, 0.09f, 0.16f, 1});
  c.roundedRect(5, 5, 195, 195, 9, kPanelTop, kPanelBottom);
  c.text(content::boldFont(), 13, "KEYS", 100, 6, {1, 0.95f, 0.6f, 1}, {0.95f, 0.6f, 0.1f, 1});
  const Rgba white{1, 1, 1, 1}, pale{0.75f, 0.85f, 1, 1}, note{0.55f, 0.65f, 0.85f, 1};
  for (int i = 0; i < 7; ++i) {
    const float y = 24 + i * 24.5f;
    plate(c, 12, y, 46, y + 21, 5, {0.45f, 0.55f, 0.75f, 1}, {0.12f, 0.16f, 0.3f, 1});
    // One-character caps get a bigger glyph so "+" and "-" read as clearly as "F1".
    const bool single = keys[i].cap[1] == '\0';
    c.text(content::boldFont(), single ? 16 : 12, keys[i].cap, 29, y + (single ? 0.5f : 3), {1, 0.95f, 0.6f, 1},
           {1, 0.8f, 0.3f, 1});
    if (*keys[i].note) {
      c.textLeft(content::boldFont(), 11, keys[i].does, 54, y - 2, white, pale);
      c.textLeft(content::boldFont(), 9, keys[i].note, 54, y + 11, note, note);
    } else {
      c.textLeft(content::boldFont(), 12, keys[i].does, 54, y + 3, white, pale);
    }
  }
  c.liftDarkPixels();
  return c;
}

// One weapon icon on its dark tile.
void iconTile(Canvas& c, int ox) {
  c.roundedRect(ox + 0.0f, 0, ox + 40.0f, 40, 6, {0.35f, 0.4f, 0.55f, 1}, {0.08f, 0.09f, 0.15f, 1});
  c.roundedRect(ox + 2.0f, 2, ox + 38.0f, 38, 5, {0.14f, 0.17f, 0.28f, 1}, {0.04f, 0.05f, 0.1f, 1});
}

std::vector<Point> rotated(std::vector<Point> pts, float cx, float cy, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (Point& p : pts) p = {cx + (p.x - cx) * c - (p.y - cy) * s, cy + (p.x - cx) * s + (p.y - cy) * c};
  return pts;
}

// A missile pointing up, turned by `angle`, centred on (cx, cy).
void missile(Canvas& c, float cx, float cy, float len, float angle) {
  const float w = len * 0.13f;
  const Rgba body{0.85f, 0.87f, 0.9f, 1}, fin{0.85f, 0.15f, 0.1f, 1};
  c.fillPolygon(
      rotated({{cx - w * 2, cy + len / 2}, {cx - w, cy + len / 4}, {cx + w, cy + len / 4}, {cx + w * 2, cy + len / 2}},
              cx, cy, angle),
      fin);
  c.fillPolygon(rotated({{cx - w, cy + len / 2},
                         {cx - w, cy - len / 4},
                         {cx, cy - len / 2},
                         {cx + w, cy - len / 4},
                         {cx + w, cy + len / 2}},
                        cx, cy, angle),
                body);
  const Point flame = rotated({{cx, cy + len / 2 + 3}}, cx, cy, angle)[0];
  c.glow(flame.x, flame.y, 2.5f, {1, 0.6f, 0.1f, 1}, 1.2f);
}

void bombShape(Canvas& c, float cx, float cy, float r) {
  c.fillPolygon({{cx + r * 0.4f, cy - r * 0.85f},
                 {cx + r * 0.9f, cy - r * 1.3f},
                 {cx + r * 1.1f, cy - r * 1.05f},
                 {cx + r * 0.75f, cy - r * 0.6f}},
                {0.5f, 0.5f, 0.55f, 1});
  c.ball(cx, cy, r, {0.25f, 0.27f, 0.32f, 1});
  c.glow(cx + r * 1.15f, cy - r * 1.35f, 2.2f, {1, 0.75f, 0.2f, 1}, 1.5f);
}

// The seven weapons in bar order: Air Strike, X-Mines, Missile Barrage,
// Bomb, Missile, Lightning Attack, Water.
Canvas items() {
  Canvas c(280, 40, {0.02f, 0.02f, 0.04f, 1});
  for (int i = 0; i < 7; ++i) iconTile(c, i * 40);
  // Air Strike: a jet from above.
  {
    const float cx = 20, cy = 20;
    c.fillPolygon({{cx, cy - 15},
                   {cx + 2.5f, cy - 6},
                   {cx + 15, cy + 3},
                   {cx + 15, cy + 6},
                   {cx + 2.5f, cy + 3},
                   {cx + 2, cy + 10},
                   {cx + 6, cy + 14},
                   {cx - 6, cy + 14},
                   {cx - 2, cy + 10},
                   {cx - 2.5f, cy + 3},
                   {cx - 15, cy + 6},
                   {cx - 15, cy + 3},
                   {cx - 2.5f, cy - 6}},
                  {0.75f, 0.8f, 0.85f, 1});
    c.fillPolygon({{cx - 1.2f, cy - 9}, {cx + 1.2f, cy - 9}, {cx + 1.2f, cy - 4}, {cx - 1.2f, cy - 4}},
                  {0.2f, 0.5f, 0.9f, 1});
  }
  // X-Mines: three mines.
  for (const Point p : {Point{60, 14}, Point{51, 27}, Point{69, 27}}) {
    for (int k = 0; k < 8; ++k) {
      const float a = k * kPi / 4, ca = std::cos(a), sa = std::sin(a);
      c.fillPolygon({{p.x + ca * 8, p.y + sa * 8},
                     {p.x + ca * 4 - sa * 1.5f, p.y + sa * 4 + ca * 1.5f},
                     {p.x + ca * 4 + sa * 1.5f, p.y + sa * 4 - ca * 1.5f}},
                    {0.6f, 0.62f, 0.66f, 1});
    }
    c.ball(p.x, p.y, 5, {0.35f, 0.37f, 0.42f, 1});
    c.glow(p.x, p.y + 0.5f, 1.2f, {1, 0.1f, 0.05f, 1}, 1.5f);
  }
  // Missile Barrage: three missiles in a fan.
  missile(c, 92, 22, 22, -0.45f);
  missile(c, 108, 22, 22, 0.45f);
  missile(c, 100, 18, 24, 0);
  // Bomb.
  bombShape(c, 138, 23, 10);
  // Missile.
  missile(c, 180, 20, 30, 0.785f);
  // Lightning Attack: a bolt.
  c.glow(220, 20, 10, {0.4f, 0.5f, 1, 1}, 0.35f);
  c.fillPolygon({{224, 3}, {211, 22}, {219, 22}, {214, 37}, {230, 16}, {221, 16}, {228, 3}}, {1, 0.95f, 0.45f, 1});
  // Water: a drop.
  {
    std::vector<Point> drop;
    for (int i = 0; i <= 24; ++i) {
      const float a = kPi * i / 24;
      drop.push_back({260 + 10 * std::cos(a - kPi), 24 + 10 * std::sin(a)});
    }
    drop.push_back({260, 5});
    c.fillPolygon(drop, {0.2f, 0.55f, 1, 1});
    c.ball(256, 25, 3, {0.9f, 0.95f, 1, 1});
  }
  return c;
}

// Item animations (colour-keyed, so no soft halos that would darken
// against the key), 12 frames of 40 x 40 in two rows of six for each item:
// a turning green arrow for the extra turn, a spinning coin for money and a
// pulsing star for the star burst.
Canvas specials() {
  Canvas c(240, 240, {0, 0, 0, 0});
  for (int f = 0; f < 12; ++f) {
    const float t = f / 12.0f;
    const float ox = (f % 6) * 40.0f, row = (f / 6) * 40.0f;
    // Extra turn: a circular arrow turning round, a solid band with a
    // lighter ridge along its middle.
    {
      const float cx = ox + 20, cy = row + 20, turn = t * 2 * kPi, sweep = 5.0f;
      const auto arc = [&](float inner, float outer) {
        std::vector<Point> band;
        for (int k = 0; k <= 32; ++k) {
          const float a = turn + sweep * k / 32;
          band.push_back({cx + outer * std::cos(a), cy + outer * std::sin(a)});
        }
        for (int k = 32; k >= 0; --k) {
          const float a = turn + sweep * k / 32;
          band.push_back({cx + inner * std::cos(a), cy + inner * std::sin(a)});
        }
        return band;
      };
      c.fillPolygon(arc(8.0f, 14.0f), {0.05f, 0.45f, 0.15f, 1});
      c.fillPolygon(arc(9.5f, 12.5f), {0.3f, 0.95f, 0.45f, 1});
      const float a = turn + sweep, ca = std::cos(a), sa = std::sin(a);
      c.fillPolygon({{cx + 11 * ca - 8 * sa, cy + 11 * sa + 8 * ca},
                     {cx + 3.5f * ca, cy + 3.5f * sa},
                     {cx + 18.5f * ca, cy + 18.5f * sa}},
                    {0.55f, 1, 0.6f, 1});
    }
    // Money: a coin turning about its upright axis.
    {
      const float cx = ox + 20, cy = 80 + row + 20, squash = std::abs(std::cos(t * 2 * kPi));
      const float rx = std::max(2.0f, 14 * squash);
      for (int y = -15; y <= 15; ++y)
        for (int x = -15; x <= 15; ++x) {
          const float d = std::hypot((x + 0.5f) / rx, (y + 0.5f) / 14.0f);
          if (d < 1)
            c.blend(int(cx) + x, int(cy) + y,
                    content::mix({1, 0.9f, 0.4f, 1}, {0.7f, 0.4f, 0.02f, 1}, (y + 15) / 30.0f * 0.8f + d * 0.2f),
                    std::clamp((1 - d) * 8, 0.0f, 1.0f));
        }
      if (squash > 0.8f)
        c.text(content::boldFont(), 18, "$", cx, cy - 11, {0.6f, 0.35f, 0.02f, 1}, {0.45f, 0.25f, 0.02f, 1});
    }
    // Star burst: a star pulsing and turning.
    {
      const float cx = ox + 20, cy = 160 + row + 20, pulse = 0.75f + 0.25f * std::sin(t * 2 * kPi);
      std::vector<Point> star;
      for (int i = 0; i < 10; ++i) {
        const float a = t * 2 * kPi / 5 + i * kPi / 5, r = (i % 2 ? 6.0f : 16.0f) * pulse;
        star.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
      }
      c.fillPolygon(star, {1, 0.9f, 0.35f, 1});
      c.glow(cx, cy, 3, {1, 1, 1, 1}, 0.8f);
    }
  }
  c.liftDarkPixels();
  return c;
}

// The exit window's picture: the title over a nebula, with the credits.
Canvas credits() {
  Canvas c(450, 338, {0, 0, 0, 1});
  for (int y = 0; y < 338; ++y)
    for (int x = 0; x < 450; ++x) {
      const float n = content::fractalNoise(x / 60.0f, y / 60.0f, 77, 5);
      c.blend(x, y,
              content::mix({0.02f, 0.02f, 0.06f, 1}, {0.3f, 0.1f, 0.4f, 1}, std::clamp((n - 0.4f) * 2, 0.0f, 1.0f)), 1);
    }
  for (int i = 0; i < 150; ++i) {
    const float x = content::valueNoise(i * 3.1f, 0.5f, 5) * 450, y = content::valueNoise(i * 2.7f, 9.5f, 6) * 338;
    c.glow(x, y, 0.7f, {1, 1, 1, 1}, 0.8f);
  }
  c.glow(225, 70, 90, {0.9f, 0.5f, 0.1f, 1}, 0.25f);
  c.text(content::boldFont(), 72, "VORLA", 225, 25, {1, 0.95f, 0.6f, 1}, {0.9f, 0.45f, 0.05f, 1});
  for (int i = 0; i < 7; ++i) c.ball(135 + i * 30.0f, 130, 10, kPlayerColours[i]);
  const char* lines[] = {"A game of hexes, balls and chain reactions",
                         "",
                         "Design, code, pictures and sound",
                         "made by the Vorla team",
                         "",
                         "Thank you for playing!"};
  for (int i = 0; i < 6; ++i)
    c.text(content::boldFont(), 15, lines[i], 225, 165 + i * 22.0f, {1, 1, 1, 1}, {0.7f, 0.8f, 1, 1});
  return c;
}

} // namespace

void paintTitle(const content::OutputFolder& out) { save(out, "Title_texture.bmp", title()); }

void paintScreens(const content::OutputFolder& out) {
  save(out, "Button_Standard.bmp", button(100, 40));
  save(out, "P_Button_Up.bmp", button(220, 40));
  save(out, "arrows.bmp", arrows(false));
  save(out, "arrows1.bmp", arrows(true));
  save(out, "vorlamap.bmp", panel(250, 250));
  save(out, "playerlist.bmp", panel(250, 150));
  save(out, "Team.bmp", team());
  save(out, "PLAYER_COMPHUMAN.bmp", computerHuman());
  save(out, "Keystroke.bmp", keystroke());
  save(out, "items.bmp", items());
  save(out, "Special_1.bmp", specials());
  save(out, "Credits.bmp", credits());
}

} // namespace vorla_pictures
