// Picture lettering: the money glyphs and the banners of players, the
// eliminated player and the winner. Drawn additively over the board, so the
// black background vanishes.
#include <string>

#include "content/vorla/pictures/pictures.h"

namespace vorla_pictures {
namespace {

using content::Canvas;
using content::Rgba;

const Rgba kGoldTop{1, 0.95f, 0.6f, 1}, kGoldBottom{0.95f, 0.55f, 0.05f, 1};

// Twelve 40 x 40 money glyphs: "123456" on the top row, "7890,$" below.
Canvas moneyGlyphs() {
  Canvas c(256, 100, {0, 0, 0, 0});
  const std::string rows[2] = {"123456", "7890,$"};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i)
      c.text(content::boldFont(), 32, rows[row].substr(i, 1), i * 40 + 20.0f, row * 40 + 1.0f, kGoldTop, kGoldBottom);
  c.liftDarkPixels();
  return c;
}

Rgba lighter(Rgba c) { return content::mix(c, {1, 1, 1, 1}, 0.55f); }

// A 256 x 64 banner row: a name between two balls of its colour.
void bannerRow(Canvas& c, int row, const std::string& words, Rgba colour) {
  const float top = row * 64.0f;
  c.ball(24, top + 32, 13, colour);
  c.ball(232, top + 32, 13, colour);
  c.text(content::boldFont(), 30, words, 128, top + 13, lighter(colour), colour);
}

const char* kPlayerNames[7] = {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4", "PLAYER 5", "PLAYER 6", "PLAYER 7"};

// Row 0 is the elimination banner, rows 1-3 players 1-3.
Canvas banners1() {
  Canvas c(256, 256, {0, 0, 0, 0});
  c.text(content::boldFont(), 34, "ELIMINATED", 128, 11, {1, 0.6f, 0.5f, 1}, {0.85f, 0.1f, 0.05f, 1});
  for (int p = 0; p < 3; ++p) bannerRow(c, p + 1, kPlayerNames[p], kPlayerColours[p]);
  c.liftDarkPixels();
  return c;
}

// Rows 0-3: players 4-7.
Canvas banners2() {
  Canvas c(256, 256, {0, 0, 0, 0});
  for (int p = 3; p < 7; ++p) bannerRow(c, p - 3, kPlayerNames[p], kPlayerColours[p]);
  c.liftDarkPixels();
  return c;
}

constexpr int kArmX[4] = {1, -1, 0, 0}, kArmY[4] = {0, 0, 1, -1};

Canvas winner() {
  Canvas c(128, 64, {0, 0, 0, 1});
  c.glow(64, 32, 30, {0.9f, 0.6f, 0.1f, 1}, 0.35f);
  c.text(content::boldFont(), 25, "WINNER", 64, 12, kGoldTop, kGoldBottom);
  // A row of four-pointed sparkles under the word.
  for (int i = 0; i < 7; ++i) {
    const int x = 16 + i * 16, y = 52;
    const float size = i % 2 ? 0.6f : 1.0f;
    c.glow(float(x) + 0.5f, float(y) + 0.5f, 1.6f, {1, 0.9f, 0.5f, 1}, 0.9f);
    for (int k = 1; k <= 5; ++k) {
      const float fade = size * (1 - k / 6.0f);
      for (int arm = 0; arm < 4; ++arm)
        c.add(x + kArmX[arm] * k, y + kArmY[arm] * k, {1, 0.85f, 0.45f, 1}, fade);
    }
  }
  return c;
}

} // namespace

void paintGlyphs(const content::OutputFolder& out) {
  save(out, "Text_Texture.bmp", moneyGlyphs());
  save(out, "Text1_Texture.bmp", banners1());
  save(out, "Text2_Texture.bmp", banners2());
  save(out, "Winner.bmp", winner());
}

} // namespace vorla_pictures
