#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/common/image.h"
#include "platform/nibbla/device.h"

namespace nibbla_platform {

// Decodes a picture file held in memory, recognised by its first bytes:
// JPEG, PNG, BMP, or else TGA (which has no signature). Throws
// std::runtime_error naming `name` and what is wrong.
platform::Image decodeImageFile(std::span<const std::byte> bytes, const std::string& name);

// Reads and decodes a picture file, then builds a texture with its full mip
// chain in the file's own size. On failure returns null and says why in
// `error` (naming the file).
std::unique_ptr<Texture> createTextureFromFile(const Device& device, const std::filesystem::path& path,
                                               std::string& error);

} // namespace nibbla_platform
