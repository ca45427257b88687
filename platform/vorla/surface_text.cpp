/*
 * Renders UTF-8 text with an SDL_ttf font into a colour-keyed Surface. The key is all or nothing,
 * so soft glyph edges are darkened towards black and not blended with what lies behind them.
 */
#include "platform/vorla/surface_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace vorla_platform {

SurfaceFont::SurfaceFont(const std::filesystem::path& fontFile, int pixelSize) {
  // The first font starts SDL_ttf; the destructor closes its font but leaves the library running
  // for others.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  m_font = TTF_OpenFont(fontFile.c_str(), pixelSize);
  if (!m_font) throw std::runtime_error(fontFile.string() + ": " + TTF_GetError());
}

SurfaceFont::~SurfaceFont() {
  if (m_font) TTF_CloseFont(m_font);
}

Surface SurfaceFont::render(const std::string& text, Colour colour) const {
  platform::Image image;
  // Empty text is drawn as a space, because SDL_ttf gives no surface for text of zero width.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font, text.empty() ? " " : text.c_str(),
                                                 SDL_Color{colour.r, colour.g, colour.b, 255});
  if (!rendered) return Surface(image, true);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return Surface(image, true);
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  // Blend the glyphs onto black, keeping covered pixels at least (1, 1, 1) so
  // only the untouched background is keyed out.
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which may be larger than w * 4.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* s = row + x * 4;
      uint8_t* d = image.at(x, y);
      const int a = s[3];
      for (int c = 0; c < 3; ++c) {
        // Colour 200 at alpha 128 gives 100; at alpha 1 it gives 0 and is raised to 1.
        const int v = s[c] * a / 255;
        d[c] = static_cast<uint8_t>(a > 0 && v == 0 ? 1 : v);
      }
      d[3] = 255;
    }
  }
  SDL_FreeSurface(rgba);
  return Surface(std::move(image), true);
}

} // namespace vorla_platform
