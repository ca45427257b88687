// The device keeps the whole state and checks every draw; its renderer (if
// any) turns the checked draws into pixels.
#include "platform/nibbla/device.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace nibbla_platform {
namespace {

// State numbers index the tables directly, so a table must be one longer than its highest state:
// 144 entries for NormalizeNormals = 143, 19 for MipFilter = 18. Numbers without a named state
// just leave unused slots.
size_t rsIndex(RenderState state) { return static_cast<size_t>(state); }
size_t tssIndex(TextureStageState state) { return static_cast<size_t>(state); }

// Constant-initialized, so it is already null before any static initializer runs; a factory
// installed during static initialization is not overwritten later.
DeviceRenderer::Factory g_rendererFactory = nullptr;

} // namespace

void DeviceRenderer::installFactory(Factory factory) { g_rendererFactory = factory; }

std::unique_ptr<DeviceRenderer> DeviceRenderer::create() {
  // Fails with a clear message instead of calling a null function pointer.
  if (!g_rendererFactory) throw std::logic_error("a drawing device needs a renderer: link platform_nibbla_gl");
  return g_rendererFactory();
}

GammaRamp GammaRamp::identity() {
  GammaRamp ramp;
  // 257 spreads 0..255 exactly over 0..65535: entry 128 becomes 32896 and entry 255 becomes 65535.
  for (int i = 0; i < 256; ++i)
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 257);
  return ramp;
}

bool GammaRamp::isIdentity() const { return *this == identity(); }

// Takes entry 1 as the step and requires every entry of all three channels to be exactly i * step.
// A step of 128 gives 128 / 257, about 0.498; an all-zero ramp gives 0. The result never exceeds
// 1, because a step of 258 would need entry 255 to hold 65790, which 16 bits cannot. A ramp with
// rounded entries that miss the exact multiples yields nullopt.
std::optional<float> GammaRamp::uniformScale() const {
  const uint16_t step = red[1];
  for (int i = 0; i < 256; ++i)
    if (red[i] != i * step || green[i] != i * step || blue[i] != i * step) return std::nullopt;
  return static_cast<float>(step) / 257.0f;
}

// A null device never asks for the factory, so it can be built in a program that links no
// renderer.
Device::Device(bool drawing) : Device(drawing ? DeviceRenderer::create() : nullptr) {}

Device::Device(std::unique_ptr<DeviceRenderer> renderer)
    : m_renderer(std::move(renderer)), m_gamma(GammaRamp::identity()) {
  // Only states whose default is not 0 are listed; the rest, such as AlphaBlendEnable and
  // FogEnable, stay 0 from the table's initializer.
  auto rs = [&](RenderState s, uint32_t v) { m_renderStates[rsIndex(s)] = v; };
  rs(RenderState::ZEnable, 1);
  rs(RenderState::FillMode, Fill::Solid);
  rs(RenderState::ShadeMode, Shade::Gouraud);
  rs(RenderState::ZWriteEnable, 1);
  rs(RenderState::SrcBlend, Blend::One);
  rs(RenderState::DestBlend, Blend::Zero);
  rs(RenderState::CullMode, Cull::Ccw);
  rs(RenderState::ZFunc, Compare::LessEqual);
  rs(RenderState::AlphaFunc, Compare::Always);
  // Float states are stored as their bit pattern, so a plain 1 here would read back as a tiny
  // number instead of 1.0.
  rs(RenderState::FogEnd, floatBits(1.0f));
  rs(RenderState::FogDensity, floatBits(1.0f));
  rs(RenderState::TextureFactor, 0xFFFFFFFF);
  rs(RenderState::Lighting, 1);
  rs(RenderState::ColorVertex, 1);
  // Only stage 0 starts active, multiplying the texture colour with the current colour and taking
  // alpha from the texture. Stage 1 stays off until its ColorOp is set.
  for (int s = 0; s < kMaxStages; ++s) {
    auto& st = m_stages[s].states;
    st[tssIndex(TextureStageState::ColorOp)] = s == 0 ? TextureOp::Modulate : TextureOp::Disable;
    st[tssIndex(TextureStageState::ColorArg1)] = TextureArg::Texture;
    st[tssIndex(TextureStageState::ColorArg2)] = TextureArg::Current;
    st[tssIndex(TextureStageState::AlphaOp)] = s == 0 ? TextureOp::SelectArg1 : TextureOp::Disable;
    st[tssIndex(TextureStageState::AlphaArg1)] = TextureArg::Texture;
    st[tssIndex(TextureStageState::AlphaArg2)] = TextureArg::Current;
    st[tssIndex(TextureStageState::AddressU)] = Address::Wrap;
    st[tssIndex(TextureStageState::AddressV)] = Address::Wrap;
    st[tssIndex(TextureStageState::MagFilter)] = Filter::Point;
    st[tssIndex(TextureStageState::MinFilter)] = Filter::Point;
    st[tssIndex(TextureStageState::MipFilter)] = Filter::None;
  }
  m_viewport = {0, 0, m_width, m_height, 0, 1};
}

Device::~Device() = default;

// Also resets the target to the unscaled back buffer, so a letterboxed target must be set again
// after each call, as must a partial viewport.
void Device::setBackBufferSize(int width, int height) {
  m_width = width;
  m_height = height;
  m_target = {0, 0, width, height};
  m_viewport = {0, 0, width, height, 0, 1};
}

void Device::setTarget(const platform::Rect& target) { m_target = target; }

// A state number outside the table (cast from data, say) is ignored and reads as 0.
void Device::setRenderState(RenderState state, uint32_t value) {
  if (rsIndex(state) < m_renderStates.size()) m_renderStates[rsIndex(state)] = value;
}

uint32_t Device::renderState(RenderState state) const {
  return rsIndex(state) < m_renderStates.size() ? m_renderStates[rsIndex(state)] : 0;
}

void Device::setTextureStageState(int stage, TextureStageState state, uint32_t value) {
  // Both indices are checked because either may come from a cast number; a bad pair changes
  // nothing here and reads as 0 in the getter.
  if (stage < 0 || stage >= kMaxStages || tssIndex(state) >= m_stages[0].states.size()) return;
  m_stages[stage].states[tssIndex(state)] = value;
}

uint32_t Device::textureStageState(int stage, TextureStageState state) const {
  if (stage < 0 || stage >= kMaxStages || tssIndex(state) >= m_stages[0].states.size()) return 0;
  return m_stages[stage].states[tssIndex(state)];
}

// Only the pointer is kept, and it stays set across draws, so the texture must outlive its use
// here or be replaced first.
void Device::setTexture(int stage, const Texture* texture) {
  if (stage >= 0 && stage < kMaxStages) m_stages[stage].texture = texture;
}

const Texture* Device::texture(int stage) const {
  return stage >= 0 && stage < kMaxStages ? m_stages[stage].texture : nullptr;
}

void Device::setTransform(TransformType type, const glm::mat4& matrix) {
  switch (type) {
  case TransformType::World: m_world = matrix; break;
  case TransformType::View: m_view = matrix; break;
  case TransformType::Projection: m_projection = matrix; break;
  }
}

const glm::mat4& Device::transform(TransformType type) const {
  switch (type) {
  case TransformType::World: return m_world;
  case TransformType::View: return m_view;
  // Projection shares the final return, which also gives an unknown type something to refer to;
  // setTransform ignores such a type.
  case TransformType::Projection: break;
  }
  return m_projection;
}

void Device::setLight(int index, const Light& light) {
  if (index >= 0 && index < kMaxLights) m_lights[index] = light;
}

// A reference has to name some light, so an index out of range reads light 0, while lightEnabled
// reports false for it.
const Light& Device::light(int index) const { return m_lights[index >= 0 && index < kMaxLights ? index : 0]; }

void Device::lightEnable(int index, bool enable) {
  if (index >= 0 && index < kMaxLights) m_lightOn[index] = enable;
}

bool Device::lightEnabled(int index) const { return index >= 0 && index < kMaxLights && m_lightOn[index]; }

void Device::setMaterial(const Material& material) { m_material = material; }
void Device::setViewport(const Viewport& viewport) { m_viewport = viewport; }
void Device::setGammaRamp(const GammaRamp& ramp) { m_gamma = ramp; }

std::unique_ptr<Texture> Device::createTexture(const platform::Image& image) const {
  return Texture::fromImage(image, m_renderer.get());
}

void Device::clear(uint32_t flags, Color color, float z, uint32_t stencil) {
  if (m_renderer) m_renderer->clear(*this, flags, color, z, stencil);
}

void Device::beginScene() {}
void Device::endScene() {}

void Device::present() {
  if (m_renderer) m_renderer->present(*this);
}

// Every draw method ends here after its own range checks. The stride may exceed what the vertex
// format needs, leaving unread bytes between vertices, but may not be smaller. Triangles are
// counted before the renderer is consulted, so a null device keeps the same statistics as a
// drawing one.
void Device::draw(PrimitiveType type, uint32_t primitiveCount, const std::byte* vertices, uint32_t vertexCount,
                  uint32_t stride, const void* indices, IndexBuffer::Kind indexKind) {
  const uint32_t needed = vertexStride(m_fvf);
  if (needed == 0 || stride < needed || primitiveCount == 0 || !vertices) return;
  if (type == PrimitiveType::TriangleList || type == PrimitiveType::TriangleStrip ||
      type == PrimitiveType::TriangleFan)
    m_triangles += primitiveCount;
  if (m_renderer) m_renderer->draw(*this, {type, primitiveCount, vertices, vertexCount, stride, indices, indexKind});
}

void Device::drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  // The vertex count follows from the primitives, so the caller must supply that many: a strip of
  // 2 triangles reads 4 vertices, a list of 2 reads 6. The index kind is unused when the indices
  // are null.
  draw(type, primitiveCount, static_cast<const std::byte*>(vertices), vertexCount(type, primitiveCount), stride,
       nullptr, IndexBuffer::Kind::Index16);
}

namespace {
// True when every index read by the draw lies below `vertexCount`.
bool indicesInRange(const void* indices, IndexBuffer::Kind kind, uint32_t count, uint32_t vertexCount) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t index = kind == IndexBuffer::Kind::Index16 ? static_cast<const uint16_t*>(indices)[i]
                                                              : static_cast<const uint32_t*>(indices)[i];
    if (index >= vertexCount) return false;
  }
  return true;
}
} // namespace

void Device::drawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                    uint32_t primitiveCount, const void* indices, IndexBuffer::Kind indexKind,
                                    const void* vertices, uint32_t stride) {
  // Qualified because the parameter `vertexCount` hides the function of that name.
  const uint32_t count = nibbla_platform::vertexCount(type, primitiveCount);
  // Indices count from the start of `vertices`, not from minIndex: with minIndex 10 and 4
  // vertices, anything below 14 passes, including 3.
  if (!indices || !indicesInRange(indices, indexKind, count, minIndex + vertexCount)) return;
  draw(type, primitiveCount, static_cast<const std::byte*>(vertices), minIndex + vertexCount, stride, indices,
       indexKind);
}

void Device::setStreamSource(const VertexBuffer* buffer, uint32_t stride) {
  m_stream = buffer;
  m_streamStride = stride;
}

void Device::setIndices(const IndexBuffer* buffer, uint32_t baseVertex) {
  m_indices = buffer;
  m_baseVertex = baseVertex;
}

void Device::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  if (!m_stream || m_streamStride == 0) return;
  // Division drops a partial vertex at the end: 100 bytes at stride 28 hold 3 vertices.
  const uint64_t available = m_stream->size() / m_streamStride;
  const uint32_t count = vertexCount(type, primitiveCount);
  // The sum is taken in 64 bits so that a large startVertex cannot wrap around and pass.
  if (uint64_t(startVertex) + count > available) return;
  draw(type, primitiveCount, m_stream->bytes().data() + static_cast<size_t>(startVertex) * m_streamStride, count,
       m_streamStride, nullptr, IndexBuffer::Kind::Index16);
}

void Device::drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                  uint32_t primitiveCount) {
  if (!m_stream || !m_indices || m_streamStride == 0) return;
  const uint32_t count = nibbla_platform::vertexCount(type, primitiveCount);
  if (uint64_t(startIndex) + count > m_indices->count()) return;
  const uint64_t available = m_stream->size() / m_streamStride;
  // Keeps the subtraction below from wrapping and leaves at least one usable vertex.
  if (m_baseVertex >= available) return;
  // Vertices counted from the base, as the indices are. With 100 in the buffer and base 40, 60 are
  // usable; a declared range of 0 to 80 is then limited to 60.
  const uint32_t usable = static_cast<uint32_t>(available - m_baseVertex);
  const size_t indexSize = m_indices->kind() == IndexBuffer::Kind::Index16 ? 2 : 4;
  const std::byte* indices = m_indices->bytes().data() + startIndex * indexSize;
  // Indices must name vertices of the declared range that the buffer holds.
  const uint32_t limit = static_cast<uint32_t>(std::min<uint64_t>(usable, uint64_t(minIndex) + vertexCount));
  if (!indicesInRange(indices, m_indices->kind(), count, limit)) return;
  // The base vertex is applied by moving the pointer, so the indices go to the renderer unchanged.
  draw(type, primitiveCount, m_stream->bytes().data() + static_cast<size_t>(m_baseVertex) * m_streamStride, usable,
       m_streamStride, indices, m_indices->kind());
}

} // namespace nibbla_platform
