/*
 * Brackets the drawing of a 3D frame: beginWorldFrame opens the scene that endWorldFrame closes,
 * so world drawing belongs between them.
 */
#include "nibbla/engine/world_frame.h"

#include "platform/nibbla/math_helpers.h"

namespace nibbla {

using namespace nibbla_platform;

void beginWorldFrame(Device& device, const MovingFrame& camera) {
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil, 0xFF000000, 1.0f, 0);
  device.beginScene();
  // The view helper takes a point to look at, hence position plus forward.
  device.setTransform(TransformType::View,
                      matrixLookAtLH(camera.position, camera.position + camera.forward, camera.up));
  device.setRenderState(RenderState::ZEnable, 1);
}

void endWorldFrame(Device& device) { device.endScene(); }

} // namespace nibbla
