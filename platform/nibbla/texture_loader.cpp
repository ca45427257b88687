/*
 * Loads a picture file into a texture: the file is read whole, its leading bytes choose a decoder,
 * and the image goes to the device. Decoders report damage by throwing, and createTextureFromFile
 * turns that into a null result with a message.
 */
#include "platform/nibbla/texture_loader.h"

#include <cstring>
#include <stdexcept>

#include "platform/common/image.h"
#include "platform/common/paths.h"
#include "platform/nibbla/jpeg_image.h"
#include "platform/nibbla/tga_image.h"

namespace nibbla_platform {
namespace {

// The length test comes first, so a file shorter than the signature is a mismatch and is not read
// past its end.
bool startsWith(std::span<const std::byte> bytes, std::initializer_list<uint8_t> magic) {
  if (bytes.size() < magic.size()) return false;
  size_t i = 0;
  for (uint8_t m : magic)
    if (static_cast<uint8_t>(bytes[i++]) != m) return false;
  return true;
}

} // namespace

platform::Image decodeImageFile(std::span<const std::byte> bytes, const std::string& name) {
  if (bytes.empty()) throw std::runtime_error(name + ": empty file");
  if (startsWith(bytes, {0xFF, 0xD8})) return decodeJpeg(bytes, name);
  if (startsWith(bytes, {0x89, 'P', 'N', 'G'})) return platform::decodePng(bytes, name);
  if (startsWith(bytes, {'B', 'M'})) return platform::decodeBmp(bytes, name);
  return decodeTga(bytes, name);
}

std::unique_ptr<Texture> createTextureFromFile(const Device& device, const std::filesystem::path& path,
                                               std::string& error) {
  const auto bytes = platform::readFileBytes(path);
  if (!bytes) {
    error = path.string() + ": cannot be read";
    return nullptr;
  }
  try {
    auto texture = device.createTexture(decodeImageFile(*bytes, path.string()));
    // A null texture arrives without an exception, so the message has to be set here.
    if (!texture) error = path.string() + ": empty picture";
    return texture;
  } catch (const std::runtime_error& e) {
    error = e.what();
    return nullptr;
  }
}

} // namespace nibbla_platform
