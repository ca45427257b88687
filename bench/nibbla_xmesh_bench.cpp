// Loading nibbla's ".x" meshes with our reader and with assimp side by side
// (assimp only as a yardstick: it is not used by the game), and drawing a
// maze frame of 600 mesh blocks plus the floor at 1024 x 768 headless.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "content/common/x_file_writer.h"
#include "nibbla/engine/x_mesh_object.h"
#include "platform/common/paths.h"
#include "platform/nibbla/math_helpers.h"
#include "platform/nibbla/x_file.h"
#include "tests/support/headless_gl.h"

namespace {

using namespace nibbla_platform;

const char* const kMeshes[] = {"wall1.x", "bugs.x", "armour1.x", "electrictrap.x"};

std::string meshBytes(const std::string& name) {
  const auto bytes = platform::readFileBytes(std::string(GAMES_DATA_DIR) + "/nibbla/xfiles/" + name);
  if (!bytes) return {};
  return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

// The text file as generated, or re-encoded (1 = binary, 2 = binary MSZIP).
std::string encoded(const std::string& name, int encoding) {
  const std::string text = meshBytes(name);
  if (encoding == 0 || text.empty()) return text;
  const XMesh mesh = parseXFile(std::as_bytes(std::span(text)), name);
  return writeXFile(mesh, encoding == 1 ? XEncoding::Binary32 : XEncoding::BinaryMsZip);
}

const char* encodingName(int encoding) { return encoding == 0 ? "text" : encoding == 1 ? "binary" : "mszip"; }

void OurReader(benchmark::State& state) {
  const std::string name = kMeshes[state.range(0)];
  const std::string bytes = encoded(name, static_cast<int>(state.range(1)));
  size_t faces = 0;
  for (auto _ : state) {
    const XMesh mesh = parseXFile(std::as_bytes(std::span(bytes)), name);
    faces = mesh.faceCount();
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.SetLabel(name + " " + encodingName(static_cast<int>(state.range(1))) + ", " + std::to_string(faces) + " faces");
}
BENCHMARK(OurReader)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// A 400 KB binary file whose separators fill the token list's first
// reservation, followed by 20 000 one-number lists: once 99 s (every list
// reserved exactly its own room and copied the whole list), now a few ms.
void HostileTokenOrder(benchmark::State& state) {
  std::string bytes = "xof 0302bin 0032";
  auto put16 = [&](uint16_t v) { bytes += {char(v & 0xFF), char(v >> 8)}; };
  constexpr uint32_t kLists = 20000;
  for (uint32_t i = 0; i < 5 * kLists; ++i) put16(20); // ';'
  for (uint32_t i = 0; i < kLists; ++i) {
    put16(6); // integer list of one
    put16(1);
    put16(0);
    put16(uint16_t(i));
    put16(0);
  }
  for (auto _ : state) {
    try {
      nibbla_platform::parseXFile(std::as_bytes(std::span(bytes)), "hostile.x");
    } catch (const nibbla_platform::XFileError&) {
    }
  }
  state.counters["file_KB"] = double(bytes.size()) / 1000;
}
BENCHMARK(HostileTokenOrder)->Unit(benchmark::kMillisecond);

void Assimp(benchmark::State& state) {
  const std::string name = kMeshes[state.range(0)];
  const std::string bytes = encoded(name, static_cast<int>(state.range(1)));
  size_t vertices = 0;
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), aiProcess_Triangulate, "x");
    if (!scene) {
      state.SkipWithError(importer.GetErrorString());
      return;
    }
    vertices = 0;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) vertices += scene->mMeshes[i]->mNumVertices;
  }
  state.SetLabel(name + " " + encodingName(static_cast<int>(state.range(1))) + ", " + std::to_string(vertices) +
                 " vertices after assimp");
}
BENCHMARK(Assimp)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// 600 blocks over the 25 x 25 cells (every cell but 25 corridor cells) and
// the floor, seen from the game's camera height over the maze centre.
void MazeFrame600Blocks(benchmark::State& state) {
  auto window = test_support::openHeadlessWindow(1024, 768);
  Device device(true);
  device.setBackBufferSize(1024, 768);
  nibbla::XMeshTable table({std::string(GAMES_DATA_DIR) + "/nibbla", {}});
  std::vector<nibbla::XMeshObject> objects;
  nibbla::XMeshObject floor;
  floor.bind("floor1.x", table, device);
  floor.scale = {8.63f, 1.0f, 9.5f};
  floor.frame.position = {845, -30, 825};
  for (int row = 0; row < 25 && objects.size() < 600; ++row)
    for (int column = 0; column < 25 && objects.size() < 600; ++column) {
      objects.emplace_back();
      objects.back().bind("wall" + std::to_string(1 + (row + column) % 4) + ".x", table, device);
      objects.back().frame.position = {row * 70.0f, 0, column * 70.0f};
    }
  Light light;
  light.direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f));
  device.setLight(0, light);
  device.lightEnable(0, true);
  device.setRenderState(RenderState::Lighting, 1);
  device.setRenderState(RenderState::Ambient, 0xFF808080);
  device.setTransform(TransformType::View, matrixLookAtLH({840, 500, 300}, {840, 0, 840}, {0, 1, 0}));
  device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
  uint64_t triangles = 0;
  for (auto _ : state) {
    window->beginFrame();
    device.setTarget(window->viewport());
    device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000);
    device.setRenderState(RenderState::ZEnable, 1);
    triangles = floor.draw(device);
    for (const nibbla::XMeshObject& object : objects) triangles += object.draw(device);
    device.present();
    window->swap();
    glFinish();
  }
  state.SetLabel(std::to_string(triangles) + " triangles counted");
}
BENCHMARK(MazeFrame600Blocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
