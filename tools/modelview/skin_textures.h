#pragma once
// GL textures for the skins a model names, read from image files beside the
// model (BMP, PNG, TGA) with full mip chains. An absent or unreadable
// file gives no texture, so that skin draws untextured.
#include <filesystem>
#include <map>
#include <string>

#include "nibbla/engine/mdl_draw.h"
#include "platform/common/gl_handles.h"
#include "platform/common/image.h"

namespace modelview {

// Reads an uncompressed 24- or 32-bit TGA; empty with `error` set otherwise.
platform::Image loadTga(const std::filesystem::path& path, std::string& error);

class SkinTextures : public nibbla::MdlTextureLookup {
public:
  explicit SkinTextures(std::filesystem::path folder) : m_folder(std::move(folder)) {}
  // Loads `name` once; later calls find it again.
  void load(const std::string& name);
  unsigned glTextureFor(std::string_view name) const override;

private:
  std::filesystem::path m_folder;
  std::map<std::string, platform::GlTexture, std::less<>> m_textures;
};

} // namespace modelview
