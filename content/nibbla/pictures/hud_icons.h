#pragma once
// The in-game HUD pictures, the bonus icons and the loading-screen bar, all
// with alpha so they sit on the 3D view.
#include <string>
#include <vector>

#include "platform/common/image.h"

namespace pictures {

struct NamedPicture {
  std::string file;  // name in textures/
  platform::Image image;
};

// heart.tga, bugs.tga, clock.tga: lives, score and time beside the HUD
// numbers. bugs.tga is shown 40 x 60 units, so it is designed in those
// proportions and stretched into its square texture.
std::vector<NamedPicture> paintHudPictures();

// One round badge per bonus, each its own colour and symbol, readable at
// 30 units on screen.
std::vector<NamedPicture> paintBonusIcons();

// progressbar.tga: a glossy bar stretched along x as loading progresses.
NamedPicture paintProgressBar();

} // namespace pictures
