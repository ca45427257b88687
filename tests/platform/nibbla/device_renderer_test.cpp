// The device's seam to its renderer, without GL: what reaches the renderer
// is exactly the checked draws, once each, with the vertex range checked.
#include "platform/nibbla/device_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/nibbla/device.h"

namespace nibbla_platform {
namespace {

// Kept outside the renderer because the device takes over the renderer's unique_ptr; the test
// reads its counts from here after the calls.
struct Recorded {
  std::vector<DrawCall> draws;
  std::vector<int> textureLevels;
  int clears = 0, presents = 0;
};

class RecordingRenderer final : public DeviceRenderer {
public:
  explicit RecordingRenderer(Recorded& out) : m_out(out) {}
  std::unique_ptr<Texture::Storage> createTextureStorage(const platform::Image&, int levels) override {
    m_out.textureLevels.push_back(levels);
    // An empty but non-null storage object, enough to tell a drawing device's texture from one
    // made by a null device.
    return std::make_unique<Texture::Storage>();
  }
  void clear(const Device&, uint32_t, Color, float, uint32_t) override { ++m_out.clears; }
  void present(const Device&) override { ++m_out.presents; }
  void draw(const Device&, const DrawCall& call) override { m_out.draws.push_back(call); }

private:
  Recorded& m_out;
};

struct Vertex {
  float x, y, z, rhw;
};

TEST(DeviceRenderer, GetsEachAcceptedDrawOnceWithTheRangeItMayRead) {
  Recorded recorded;
  Device device(std::make_unique<RecordingRenderer>(recorded));
  ASSERT_TRUE(device.drawing());
  // Six vertices, numbers 0 to 5, set the limit that the draws below are checked against.
  VertexBuffer buffer(6 * sizeof(Vertex), Fvf::XyzRhw);
  IndexBuffer indices(3, IndexBuffer::Kind::Index16);
  const uint16_t triangle[3] = {0, 1, 2};
  std::memcpy(indices.lock().data(), triangle, sizeof triangle);
  device.setVertexFormat(Fvf::XyzRhw);
  device.setStreamSource(&buffer, sizeof(Vertex));
  // The 2 is the base vertex: index 0 of an indexed draw means buffer vertex 2.
  device.setIndices(&indices, 2);

  device.clear(ClearFlags::Target, 0);
  device.drawPrimitive(PrimitiveType::TriangleStrip, 1, 2);   // vertices 1..4
  device.drawPrimitive(PrimitiveType::TriangleStrip, 4, 2);   // refused: needs 4..7
  device.drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1); // from vertex 2: 4 usable
  device.setVertexFormat(0);
  device.drawPrimitive(PrimitiveType::TriangleStrip, 0, 1);   // refused: no vertex format
  device.present();

  EXPECT_EQ(recorded.clears, 1);
  EXPECT_EQ(recorded.presents, 1);
  ASSERT_EQ(recorded.draws.size(), 2u);
  // The draws are compared by address, so the renderer must be handed the buffer's own memory and
  // not a copy.
  const std::byte* base = buffer.bytes().data();
  EXPECT_EQ(recorded.draws[0].vertices, base + sizeof(Vertex));
  EXPECT_EQ(recorded.draws[0].vertexCount, 4u);
  EXPECT_EQ(recorded.draws[0].indices, nullptr);
  EXPECT_EQ(recorded.draws[1].vertices, base + 2 * sizeof(Vertex));
  // Counted from the base vertex to the end of the buffer, 6 - 2 = 4, and not the 3 vertices the
  // draw declares.
  EXPECT_EQ(recorded.draws[1].vertexCount, 4u);
  EXPECT_EQ(recorded.draws[1].indices, indices.bytes().data());
  // Two from the accepted strip and one from the indexed list; the refused draws add nothing.
  EXPECT_EQ(device.trianglesDrawn(), 3u);
}

TEST(DeviceRenderer, TexturesKeepTheirPixelsInTheRendererAndNoneOnANullDevice) {
  platform::Image image{8, 2, std::vector<uint8_t>(8 * 2 * 4, 255)};
  Recorded recorded;
  const Device drawing(std::make_unique<RecordingRenderer>(recorded));
  // Built without a renderer, so its textures know their size and level count but hold no storage.
  const Device null(false);
  const auto drawn = drawing.createTexture(image);
  const auto kept = null.createTexture(image);
  ASSERT_TRUE(drawn && kept);
  EXPECT_EQ(recorded.textureLevels, std::vector<int>{4}); // 8x2, 4x1, 2x1, 1x1
  EXPECT_NE(drawn->storage(), nullptr);
  EXPECT_EQ(kept->storage(), nullptr);
  EXPECT_EQ(kept->levels(), 4);
  EXPECT_EQ(kept->width(), 8);
}

} // namespace
} // namespace nibbla_platform
