#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/common/image.h"
#include "platform/nibbla/device_types.h"
#include "platform/nibbla/texture.h"
#include "platform/nibbla/vertex_buffer.h"

namespace nibbla_platform {

class Device;

// One draw the device has checked: every vertex and index it reads lies in
// what the caller gave.
struct DrawCall {
  PrimitiveType type = PrimitiveType::TriangleList;
  uint32_t primitiveCount = 0;
  const std::byte* vertices = nullptr;
  uint32_t vertexCount = 0; // vertices readable from `vertices`
  uint32_t stride = 0;
  const void* indices = nullptr; // null draws the vertices in order
  IndexBuffer::Kind indexKind = IndexBuffer::Kind::Index16;
};

// How a drawing device reaches the screen. The device keeps every state and
// checks every call; its renderer turns the checked calls into pixels,
// reading the states it needs from the device. One virtual call per draw,
// none per vertex.
//
// The program's renderer (OpenGL) lives in the platform_nibbla_gl library,
// which installs its factory when a program links it; code that only holds
// a Device never names it, and builds without GL.
class DeviceRenderer {
public:
  using Factory = std::unique_ptr<DeviceRenderer> (*)();

  virtual ~DeviceRenderer() = default;
  // The pixels of a texture of `levels` mip levels whose top level is `image`.
  virtual std::unique_ptr<Texture::Storage> createTextureStorage(const platform::Image& image, int levels) = 0;
  virtual void clear(const Device& device, uint32_t flags, Color color, float z, uint32_t stencil) = 0;
  virtual void present(const Device& device) = 0;
  virtual void draw(const Device& device, const DrawCall& call) = 0;

  // The renderer drawing devices are made with.
  static void installFactory(Factory factory);
  // Throws std::logic_error when no renderer is linked in.
  static std::unique_ptr<DeviceRenderer> create();
};

} // namespace nibbla_platform
