#pragma once
// Pictures of the data folder and the comparisons the game screen tests make
// between them and what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/common/image.h"
#include "platform/vorla/surface.h"
#include "vorla/rules/game_state.h"

namespace vorla_test {

// A picture of the data folder's "images", scaled as the game loads it.
inline platform::Image DataPicture(const std::string& name, int width, int height) {
  std::string error;
  const platform::Image image =
      platform::loadBmp(std::filesystem::path(GAMES_DATA_DIR) / "vorla" / "images" / name, error);
  EXPECT_FALSE(image.empty()) << error;
  return image.empty() ? image : vorla_platform::scaleNearest(image, width, height);
}

inline platform::Image Crop(const platform::Image& image, int x, int y, int width, int height) {
  platform::Image out;
  out.width = width, out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      for (int c = 0; c < 4; ++c) out.at(column, row)[c] = image.at(x + column, y + row)[c];
  return out;
}

// Weapon i's icon of "items.bmp" at size x size pixels.
inline platform::Image WeaponIcon(int weapon, int size) {
  const platform::Image items = DataPicture("items.bmp", 280, 40);
  return vorla_platform::scaleNearest(Crop(items, (weapon - 1) * 40, 0, 40, 40), size, size);
}

// Mean difference per colour channel between `expected` and the screen's
// pixels under it at (x, y).
inline double MeanDifference(const platform::Image& screen, int x, int y, const platform::Image& expected) {
  double sum = 0;
  for (int row = 0; row < expected.height; ++row)
    for (int column = 0; column < expected.width; ++column)
      for (int c = 0; c < 3; ++c) sum += std::abs(screen.at(x + column, y + row)[c] - expected.at(column, row)[c]);
  return sum / (3.0 * expected.width * expected.height);
}

// Pixels of a rectangle that are white text (all channels high) and grey
// text (all channels about 128).
struct TextInk {
  int white = 0, grey = 0;
};
inline TextInk CountTextInk(const platform::Image& screen, int x, int y, int width, int height) {
  TextInk ink;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const uint8_t* p = screen.at(column, row);
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++ink.white;
      if (std::abs(p[0] - 128) < 12 && std::abs(p[1] - 128) < 12 && std::abs(p[2] - 128) < 12) ++ink.grey;
    }
  return ink;
}

// Bright pixels around the foremost copy of a banner's trail (copy `trail`,
// `spacing` path points apart), `grow` pixels more on each side: the
// additive trail lights the picture up.
inline int LitAtFront(const platform::Image& screen, const vorla::MovingSprite& banner, int trail, int spacing, int grow) {
  const size_t idx = size_t(std::min(spacing * trail + banner.CurrentStep, banner.Steps));
  const vorla::SpritePoint at = banner.Path.at(idx);
  int lit = 0;
  for (int row = int(at.y) - grow; row < int(at.y) + banner.Height + grow; ++row)
    for (int column = int(at.x) - grow; column < int(at.x) + banner.Width + grow; ++column) {
      if (column < 0 || row < 0 || column >= screen.width || row >= screen.height) continue;
      const uint8_t* p = screen.at(column, row);
      if (p[0] + p[1] + p[2] > 450) ++lit;
    }
  return lit;
}

} // namespace vorla_test
