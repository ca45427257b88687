/*
 * Draws and presents one complete frame by itself, with the bar over the background. Both pictures
 * are set up anew on each call, so the bar depends only on the fraction passed in.
 */
#include "nibbla/ui/loading_progress.h"

#include <algorithm>

#include "nibbla/engine/screen_picture.h"

namespace nibbla {

using namespace nibbla_platform;

void showLoadingProgress(Device& device, TextureCache& pictures, float scale, const std::string& background,
                         float fraction) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const ScreenPicture::Filters linear{Filter::Linear, Filter::Linear, Filter::Linear};
  ScreenPicture picture, bar;
  // Positions are centres and sizes are half extents. At fraction 0.5 the bar reaches 125 either
  // side of 455, from 330 to 580.
  picture.setup(500, 0.9f, 375, 500, 375, background, 255, 255, 255, 255, linear, pictures, device);
  // The bar's left end stays at x = 330 while it grows.
  bar.setup(580 - (250 - 250 * fraction), 0.9f, 620, 250 * fraction, 16, "progressbar.tga", 255, 255, 255, 150, linear,
            pictures, device);
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0, 1.0f);
  device.beginScene();
  picture.draw(device, pictures, scale);
  bar.draw(device, pictures, scale);
  device.endScene();
  device.present();
}

} // namespace nibbla
