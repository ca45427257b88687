#pragma once
// The pictures loaded at start-up and the blank surfaces the screens draw
// into.
#include <filesystem>

#include "vorla/render/render_layer.h"

namespace platform {
class Clock;
class Random;
} // namespace platform

namespace vorla {

// Throws MissingPictureError. `imagesFolder` is the data folder's "images".
void LoadTextures(GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random);
// Picks one of the BackdropCount backdrops at random (re-seeded from the clock).
void LoadBackdrop(const GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random);
SurfacePtr CreateBlankSurface(int width, int height, bool asTexture);

} // namespace vorla
