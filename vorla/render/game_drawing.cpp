/*
 * Runs the display's start-up and shutdown across the layer, text and painters. OpenDisplay comes
 * first, then LoadPictures, then SetupScreens, which builds on the loaded pictures; after
 * ToggleResolution the same sequence is needed again.
 */
#include "vorla/render/game_drawing.h"

#include "vorla/render/backdrop_sphere.h"
#include "vorla/render/frame.h"
#include "vorla/render/load_textures.h"

namespace vorla {

void GameDrawing::OpenDisplay(const std::filesystem::path& fontFile) {
  SetupDisplay(dc.s, layer);
  text.SetupFonts(fontFile);
}

void GameDrawing::LoadPictures(const std::filesystem::path& imagesFolder, platform::Random& random) {
  m_images = imagesFolder;
  m_random = &random;
  LoadTextures(dc.s, layer, imagesFolder, dc.clock, random);
}

void GameDrawing::SetupScreens() {
  SetupBackdropScene(layer);
  board.Setup();
  menus.Setup();
  screens.Setup();
}

void GameDrawing::Release() {
  text.ReleaseFonts();
  ReleaseDisplay(layer);
}

void GameDrawing::ToggleResolution() {
  text.ReleaseFonts();
  vorla::ToggleResolution(dc.s, layer);
}

void GameDrawing::DrawBackdrop() { vorla::DrawBackdrop(layer, dc.Now()); }

void GameDrawing::LoadBackdrop() {
  // Does nothing before LoadPictures has stored the random source, which is borrowed and must stay
  // alive.
  if (m_random) vorla::LoadBackdrop(dc.s, layer, m_images, dc.clock, *m_random);
}

} // namespace vorla
