/*
 * Sets the states a blended quad needs without saving the old ones, so they stay in force until
 * set again; the caller still chooses the texture, its colour and alpha operations and the vertex
 * format.
 */
#include "nibbla/engine/blended_quad_states.h"

namespace nibbla {

using namespace nibbla_platform;

void setBlendedQuadStates(Device& device, uint32_t sourceBlend, uint32_t destinationBlend, bool depth) {
  device.setRenderState(RenderState::ZEnable, depth ? 1 : 0);
  device.setRenderState(RenderState::ZWriteEnable, depth ? 1 : 0);
  device.setRenderState(RenderState::Lighting, 0);
  device.setRenderState(RenderState::FogEnable, 0);
  device.setRenderState(RenderState::AlphaBlendEnable, 1);
  device.setRenderState(RenderState::SrcBlend, sourceBlend);
  device.setRenderState(RenderState::DestBlend, destinationBlend);
  device.setTextureStageState(0, TextureStageState::MipFilter, Filter::Point);
  device.setTextureStageState(0, TextureStageState::MinFilter, Filter::Linear);
  device.setTextureStageState(0, TextureStageState::MagFilter, Filter::Linear);
}

} // namespace nibbla
