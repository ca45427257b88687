#pragma once
#include <memory>

#include "platform/common/image.h"

namespace nibbla_platform {

class DeviceRenderer;

// A device texture with its full mip chain (each level half the size of the
// one above, down to 1 x 1). Its pixels live wherever the drawing device's
// renderer keeps them; on a null device it keeps its size and no pixels, so
// code that reads texture sizes behaves the same without a screen.
class Texture {
public:
  // What a renderer keeps of a texture's pixels (a GL texture, say).
  class Storage {
  public:
    virtual ~Storage() = default;
  };

  // Builds the texture and its mip chain from `image` (rows top to bottom).
  // A null `renderer` makes the pixel-less texture of a null device.
  static std::unique_ptr<Texture> fromImage(const platform::Image& image, DeviceRenderer* renderer);

  int width() const { return m_width; }
  int height() const { return m_height; }
  int levels() const { return m_levels; }
  // True when some texel is not fully opaque.
  bool hasAlpha() const { return m_hasAlpha; }
  // Null on a null device.
  const Storage* storage() const { return m_storage.get(); }

private:
  Texture() = default;
  std::unique_ptr<Storage> m_storage;
  int m_width = 0, m_height = 0, m_levels = 0;
  bool m_hasAlpha = false;
};

// The next mip level of `image`: half the size (at least 1), each texel the
// mean of the 2 x 2 (or 2 x 1) block above it.
platform::Image halveImage(const platform::Image& image);

} // namespace nibbla_platform
