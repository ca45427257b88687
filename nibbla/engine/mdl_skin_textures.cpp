/*
 * Decodes skin images into RGBA pixels and keeps one GL texture per name. A load joins the name to
 * the folder, picks a decoder by file extension and uploads the result; lookups afterwards only
 * consult the map. Loading makes GL calls, so it needs a current context, and a name must be
 * loaded before its lookup can find a texture.
 */
#include "nibbla/engine/mdl_skin_textures.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace nibbla {

platform::Image loadTgaImage(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() < 18) {
    error = "not a TGA file";
    return {};
  }
  const int idLength = b[0], type = b[2], bits = b[16], descriptor = b[17];
  const int width = b[12] | (b[13] << 8), height = b[14] | (b[15] << 8);
  const int bytes = bits / 8;
  const size_t start = 18 + size_t(idLength);
  // The size test comes before any pixel is read, so a truncated file is refused here and the loop
  // below can index without checks.
  if (type != 2 || (bits != 24 && bits != 32) || b[1] != 0 || width == 0 || height == 0 ||
      start + size_t(width) * height * bytes > b.size()) {
    error = "only uncompressed 24- and 32-bit TGA files are read";
    return {};
  }
  platform::Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  const bool topDown = descriptor & 0x20;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &b[start + (size_t(y) * width + x) * bytes];
      // Without the top-down bit the first stored row is the bottom one: with height 4, y 0 lands
      // in row 3.
      uint8_t* q = image.at(x, topDown ? y : height - 1 - y);
      // TGA stores blue, green, red; the image wants red first.
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
      q[3] = bytes == 4 ? p[3] : 255;
    }
  return image;
}

namespace {

platform::Image loadImage(const std::filesystem::path& path) {
  std::string ext = path.extension().string(), error;
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (!std::filesystem::exists(path)) return {};
  if (ext == ".tga") return loadTgaImage(path, error);
  if (ext == ".png") return platform::loadPng(path, error);
  if (ext == ".bmp") return platform::loadBmp(path, error);
  return {};
}

} // namespace

void MdlSkinTextures::load(const std::string& name) {
  // Failed loads are stored too, so a missing file is not tried again.
  if (m_textures.count(name)) return;
  const platform::Image image = loadImage(m_folder / name);
  platform::GlTexture texture;
  if (!image.empty()) {
    texture = platform::GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.name());
    // Must precede the upload, since it is the upload of level 0 that triggers building the
    // smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
  }
  m_textures.emplace(name, std::move(texture));
}

unsigned MdlSkinTextures::glTextureFor(std::string_view name) const {
  const auto it = m_textures.find(name);
  return it == m_textures.end() ? 0 : it->second.name();
}

} // namespace nibbla
