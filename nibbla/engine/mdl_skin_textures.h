#pragma once
// GL textures for the skins a model names, read from the image files beside
// the model (BMP, PNG, TGA) with full mip chains. An absent or unreadable
// file gives no texture, so that skin draws untextured. This serves the
// model viewer and tests until the device's texture caches take model skins.
#include <filesystem>
#include <map>
#include <string>

#include "nibbla/engine/mdl_draw.h"
#include "platform/common/gl_handles.h"
#include "platform/common/image.h"

namespace nibbla {

// Reads an uncompressed 24- or 32-bit TGA; empty with `error` set otherwise.
platform::Image loadTgaImage(const std::filesystem::path& path, std::string& error);

class MdlSkinTextures : public MdlTextureLookup {
public:
  explicit MdlSkinTextures(std::filesystem::path folder) : m_folder(std::move(folder)) {}
  // Loads `name` once; later calls find it again.
  void load(const std::string& name);
  unsigned glTextureFor(std::string_view name) const override;

private:
  std::filesystem::path m_folder;
  std::map<std::string, platform::GlTexture, std::less<>> m_textures;
};

} // namespace nibbla
