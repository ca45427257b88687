#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/vorla/display.h"
#include "platform/vorla/surface.h"

typedef struct _TTF_Font TTF_Font;

namespace vorla_platform {

// Surface text through SDL2_ttf: a string becomes a colour-keyed surface
// (black background) the game blits like any other picture.
class SurfaceFont {
public:
  // Throws std::runtime_error naming the font file when it cannot be opened.
  SurfaceFont(const std::filesystem::path& fontFile, int pixelSize);
  ~SurfaceFont();
  SurfaceFont(const SurfaceFont&) = delete;
  SurfaceFont& operator=(const SurfaceFont&) = delete;

  Surface render(const std::string& text, Colour colour) const;

private:
  TTF_Font* m_font = nullptr;
};

} // namespace vorla_platform
