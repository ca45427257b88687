#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "platform/common/game_window.h"
#include "platform/nibbla/device_renderer.h"
#include "platform/nibbla/device_types.h"
#include "platform/nibbla/texture.h"
#include "platform/nibbla/vertex_buffer.h"

namespace nibbla_platform {

// The game's 3D device. It keeps every render state, texture-stage state,
// transform, light, the material, the viewport and the gamma ramp, checks
// every draw, and hands the checked draws to its renderer (OpenGL 2.1 fixed
// function in the program, see device_renderer.h), which applies the whole
// state at each draw, so callers set states in any order and GL's own state
// never leaks between draws.
//
// Conventions kept from the game's code: matrices apply to row vectors
// (v' = v * M) and views are left-handed; a glm::mat4 in this layer holds the
// same 16 floats in the same order, so it is used as is (see math_helpers.h).
// Depth after projection runs 0..1. Triangles facing the viewer wind
// clockwise on screen. Pre-transformed vertices (Fvf::XyzRhw) are back-buffer
// pixels with a top-left origin and depth z in 0..1; they skip the
// transforms, lighting and fog.
//
// A null device (drawing = false: no window, --no-draw) has no renderer: it
// keeps all state and accepts every call without drawing.
class Device {
public:
  static constexpr int kMaxLights = 8;
  static constexpr int kMaxStages = 2;

  // drawing = true draws with the renderer the program links in
  // (DeviceRenderer::create).
  explicit Device(bool drawing);
  // Draws with `renderer`; null makes a null device.
  explicit Device(std::unique_ptr<DeviceRenderer> renderer);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool drawing() const { return m_renderer != nullptr; }

  // The back buffer is the game's logical picture; `target` is where it lands
  // in the window's drawable (GL pixels, bottom-left origin), which the
  // window's letterbox gives. Resets the viewport to the whole back buffer.
  void setBackBufferSize(int width, int height);
  int backBufferWidth() const { return m_width; }
  int backBufferHeight() const { return m_height; }
  void setTarget(const platform::Rect& target);
  const platform::Rect& target() const { return m_target; }

  // Clears the viewport: colour (ClearFlags::Target), depth (ZBuffer).
  void clear(uint32_t flags, Color color, float z = 1.0f, uint32_t stencil = 0);
  void beginScene();
  void endScene();
  // Finishes the frame's picture: applies the gamma ramp. The window swap
  // (and any screenshot) follows in the session.
  void present();

  void setRenderState(RenderState state, uint32_t value);
  void setRenderStateFloat(RenderState state, float value) { setRenderState(state, floatBits(value)); }
  uint32_t renderState(RenderState state) const;
  void setTextureStageState(int stage, TextureStageState state, uint32_t value);
  uint32_t textureStageState(int stage, TextureStageState state) const;
  // The texture is not owned; null draws the stage without a texture.
  void setTexture(int stage, const Texture* texture);
  const Texture* texture(int stage) const;

  void setTransform(TransformType type, const glm::mat4& matrix);
  const glm::mat4& transform(TransformType type) const;
  void setLight(int index, const Light& light);
  const Light& light(int index) const;
  void lightEnable(int index, bool enable);
  bool lightEnabled(int index) const;
  void setMaterial(const Material& material);
  const Material& material() const { return m_material; }
  void setViewport(const Viewport& viewport);
  const Viewport& viewport() const { return m_viewport; }
  void setGammaRamp(const GammaRamp& ramp);
  const GammaRamp& gammaRamp() const { return m_gamma; }

  // The vertex format of the following draws (a combination of Fvf flags).
  void setVertexFormat(uint32_t fvf) { m_fvf = fvf; }
  uint32_t vertexFormat() const { return m_fvf; }
  // Draws from user memory; `stride` bytes per vertex. A draw whose vertex
  // or index range lies outside what it was given draws nothing.
  void drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
  void drawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
                              const void* indices, IndexBuffer::Kind indexKind, const void* vertices,
                              uint32_t stride);
  // Draws from buffers; the buffers are not owned.
  void setStreamSource(const VertexBuffer* buffer, uint32_t stride);
  void setIndices(const IndexBuffer* buffer, uint32_t baseVertex);
  void drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
  void drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                            uint32_t primitiveCount);

  // Creates a texture (with mip chain) from pixels in memory.
  std::unique_ptr<Texture> createTexture(const platform::Image& image) const;

  // Triangles drawn since construction (for the frame statistics).
  uint64_t trianglesDrawn() const { return m_triangles; }

private:
  struct Stage {
    std::array<uint32_t, 19> states{};
    const Texture* texture = nullptr;
  };
  void draw(PrimitiveType type, uint32_t primitiveCount, const std::byte* vertices, uint32_t vertexCount,
            uint32_t stride, const void* indices, IndexBuffer::Kind indexKind);

  std::unique_ptr<DeviceRenderer> m_renderer;
  int m_width = 1024, m_height = 768;
  platform::Rect m_target{0, 0, 1024, 768};
  std::array<uint32_t, 144> m_renderStates{};
  std::array<Stage, kMaxStages> m_stages{};
  glm::mat4 m_world{1.0f}, m_view{1.0f}, m_projection{1.0f};
  std::array<Light, kMaxLights> m_lights{};
  std::array<bool, kMaxLights> m_lightOn{};
  Material m_material;
  Viewport m_viewport;
  GammaRamp m_gamma;
  uint32_t m_fvf = 0;
  const VertexBuffer* m_stream = nullptr;
  uint32_t m_streamStride = 0;
  const IndexBuffer* m_indices = nullptr;
  uint32_t m_baseVertex = 0;
  uint64_t m_triangles = 0;
};

} // namespace nibbla_platform
