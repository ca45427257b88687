/*
 * Builds a sphere mesh once, then draws it twice a frame with different rotation, lights and
 * blending. SetupBackdropScene must run before DrawBackdrop, because it fills layer.Sphere and
 * sets the camera and lights. DrawBackdrop ends with blending and linear filtering off and no
 * texture set, while the camera and world matrix stay as it used them.
 */
#include "vorla/render/backdrop_sphere.h"
#include "vorla/render/blend_modes.h"

#include <cmath>
#include <cstring>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vorla {
namespace {

using vorla_platform::Light;
using vorla_platform::Matrix;

constexpr double kTurnPerMs = 0.00006;

Matrix ToMatrix(const glm::mat4& m) {
  Matrix out;
  // The byte count comes from Matrix, which must therefore be no larger than a glm::mat4.
  std::memcpy(out.data(), glm::value_ptr(m), sizeof out);
  return out;
}

Matrix RotateY(float radians) { return ToMatrix(glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0, 1, 0))); }

} // namespace

std::vector<vorla_platform::LitVertex> BuildSphereMesh() {
  constexpr int kBands = 8, kSegments = 8;
  constexpr float kRadius = 3.25f;
  const double a = 3.1415926 / kBands, b = 6.2831852 / kSegments;
  std::vector<vorla_platform::LitVertex> mesh;
  mesh.reserve(kSphereVertexCount);
  // Each band starts at the point where the last one ended, so the joining triangles have no area.
  // The column j = kSegments repeats the position of column 0 but has texture u -1 instead of 0,
  // which lets the picture run on across the seam.
  for (int i = 0; i < kBands; ++i)
    for (int j = 0; j <= kSegments; ++j)
      for (int edge = i; edge <= i + 1; ++edge) {
        // For edge 4 and j 2 both angles are a quarter turn, giving the normal (1, 0, 0), the
        // position (3.25, 0, 0) and the texture point (-0.25, 0.5).
        const double t = edge * a, p = j * b;
        const float nx = float(std::sin(t) * std::sin(p)), ny = float(std::cos(t)),
                    nz = float(std::sin(t) * std::cos(p));
        mesh.push_back({kRadius * nx, kRadius * ny, kRadius * nz, nx, ny, nz, -float(j) / kSegments,
                        float(edge) / kBands});
      }
  return mesh;
}

void SetupBackdropScene(RenderLayer& layer) {
  auto& device = layer.device;
  Light spot;
  spot.kind = Light::Kind::Spot;
  spot.position = {-30, 20, -20};
  spot.direction = {1, -1, 1};
  spot.outerCone = 1.0471976f;
  Light right; // the way the light travels
  right.direction = {1, -1, 1};
  Light left;
  left.direction = {-1, 1, 1};
  device.setLight(0, spot);
  device.setLight(1, right);
  device.setLight(2, left);
  for (int i = 0; i < vorla_platform::RenderDevice::kLightCount; ++i) device.enableLight(i, true);

  // Left-handed camera inside the sphere; the projection ignores the
  // screen's aspect, as the backdrop always did (the picture stretches).
  device.setView(ToMatrix(glm::lookAtLH(glm::vec3(0, 0, -2), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0))));
  device.setProjection(ToMatrix(glm::perspectiveLH_NO(3.1415926f / 2, 1.0f, 1.0f, 50.0f)));
  device.setWorld(RotateY(0));
  layer.Sphere = BuildSphereMesh();
}

void DrawBackdrop(RenderLayer& layer, uint32_t tickCount) {
  auto& device = layer.device;
  const int count = static_cast<int>(layer.Sphere.size());
  SetFilter(layer, true);
  device.setTexture(layer.pictures.Backdrop.get());
  device.enableLight(2, true);
  device.enableLight(1, false);
  // At 10000 ms the first layer stands at 0.6 radians and the second at -0.6.
  device.setWorld(RotateY(float(tickCount * kTurnPerMs)));
  device.drawLitStrip(layer.Sphere.data(), count);
  device.enableLight(1, true);
  device.setWorld(RotateY(float(tickCount * -kTurnPerMs)));
  // Mode 1 adds source and destination at full weight, so the second layer brightens the first
  // instead of covering it.
  SetBlend(layer, true, 1);
  device.drawLitStrip(layer.Sphere.data(), count);
  SetBlend(layer, false, 0);
  device.setTexture(nullptr);
  SetFilter(layer, false);
}

} // namespace vorla
