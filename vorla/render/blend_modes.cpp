// The six blend modes. Modes 2 and 5 also make the vertex alpha the alpha
// that blends; the others keep whatever alpha operation the last call left,
// and switching blending off puts the default (texture x vertex alpha) back.
#include "vorla/render/blend_modes.h"

namespace vorla {

void SetBlend(RenderLayer& layer, bool on, int mode) {
  using vorla_platform::AlphaOp;
  using F = vorla_platform::BlendFactor;
  auto& device = layer.device;
  if (!on) {
    device.setBlending(false);
    device.setAlphaOp(AlphaOp::Default);
    return;
  }
  device.setBlending(true);
  switch (mode) {
  case 1: device.setBlendFactors(F::One, F::One); break;
  case 2:
    device.setBlendFactors(F::Zero, F::SourceAlpha);
    device.setAlphaOp(AlphaOp::SelectVertexAlpha);
    break;
  case 3: device.setBlendFactors(F::SourceAlpha, F::One); break;
  case 4: device.setBlendFactors(F::InverseDestinationColour, F::One); break;
  case 5:
    device.setBlendFactors(F::SourceAlpha, F::InverseSourceAlpha);
    device.setAlphaOp(AlphaOp::SelectVertexAlpha);
    break;
  case 6: device.setBlendFactors(F::SourceColour, F::InverseSourceColour); break;
  default: break;
  }
}

void SetFilter(RenderLayer& layer, bool linear) { layer.device.setLinearFilter(linear); }

} // namespace vorla
