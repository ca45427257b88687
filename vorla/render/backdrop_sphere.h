#pragma once
// The backdrop of every screen: a textured sphere seen from inside, lit by a
// spot light and two directional lights, drawn twice per frame turning in
// opposite directions (the second layer added on top) so the picture drifts
// slowly, about 105 seconds per turn.
#include <cstdint>
#include <vector>

#include "vorla/render/render_layer.h"

namespace vorla {

inline constexpr int kSphereVertexCount = 144;

// 8 latitude bands of 9 vertex pairs, radius 3.25, as one triangle strip.
std::vector<vorla_platform::LitVertex> BuildSphereMesh();

// Camera, projection, material, lights and the sphere strip.
void SetupBackdropScene(RenderLayer& layer);

// Draws both layers for the time `tickCount` (milliseconds); first thing in a frame.
void DrawBackdrop(RenderLayer& layer, uint32_t tickCount);

} // namespace vorla
