/*
 * Runs textured quads that play a frame sequence and turns them into vertices for the device.
 * create copies a record and loads its frames, update advances size, motion, colour and animation
 * until the sprite dies, and drawing looks up the current frame by name. A quad goes out either
 * alone as a strip or as one of many: the append methods collect triangles in a caller's vector
 * and drawTriangles sends them in one call. Both ways build their corners in quad and set the
 * device through applyStates.
 */
#include "nibbla/engine/effect_sprite.h"

#include <algorithm>

#include "nibbla/engine/blended_quad_states.h"

namespace nibbla {

using namespace nibbla_platform;

void EffectSprite::create(const EffectSpriteRecord& r, TextureCache& effects, const Device& device) {
  depth = r.depth;
  textureKind = r.extension == "tga" ? 1 : 2;
  frameNames = animatedFrameNames(r.baseName, r.extension, r.frameCount);
  // Loading at creation lets applyStates find the frames later through a const cache.
  for (const std::string& name : frameNames) effects.load(name, device);
  frame.reset();
  frame.position = r.position;
  width = r.width;
  height = r.height;
  colour = r.colour;
  colourChange = r.colourChange;
  sourceBlend = r.sourceBlend;
  destinationBlend = r.destinationBlend;
  alphaOperation = r.alphaOperation;
  colourOperation = r.colourOperation;
  frameCount = std::max(1, r.frameCount);
  frameDuration = r.frameDuration;
  repeats = initialRepeats = r.repeats;
  currentFrame = 0;
  // Growth returns to zero here, so setGrowth has to follow create.
  frameClock = widthGrowth = heightGrowth = 0;
  alive = visible = true;
  frame.setMotion(r.direction, r.speed, r.friction);
  m_vertices = {};
}

void EffectSprite::setGrowth(float widthPerSecond, float heightPerSecond) {
  widthGrowth = widthPerSecond;
  heightGrowth = heightPerSecond;
}

void EffectSprite::update(float seconds) {
  // A hidden sprite stands still: its clock, motion and fading wait until it is visible again.
  if (!alive || !visible) return;
  width = std::max(0.01f, width + seconds * widthGrowth);
  height = std::max(0.01f, height + seconds * heightGrowth);
  frame.move(seconds);
  colour = glm::clamp(colour + seconds * colourChange, glm::vec4(0.0f), glm::vec4(255.0f));
  if (colour.a <= 0.0f) alive = false;
  frameClock += seconds;
  // At most one frame passes per call and surplus time is dropped: with a duration of 0.1, a step
  // of 0.25 s advances one frame and restarts the clock at 0.
  if (frameClock > frameDuration) {
    frameClock = 0;
    if (++currentFrame >= frameCount) {
      currentFrame = 0;
      // The count drops once per full pass, so 2 plays the sequence twice, and 0 plays it once
      // just as 1 does. kEndless is left alone, so only the alpha can end such a sprite here.
      if (repeats != kEndless) --repeats;
      if (repeats <= 0) alive = false;
    }
  }
}

void EffectSprite::facingAxes(const glm::vec3& position, const MovingFrame& camera, glm::vec3& right, glm::vec3& up) {
  MovingFrame billboard;
  billboard.position = position;
  // The first target shares the sprite's height, which leaves the tilt to the second turn. For a
  // sprite at (0, 1, 0) and a camera at (3, 5, 4) it is (3, 1, 4).
  billboard.turnToward(billboard.forward, {camera.position.x, position.y, camera.position.z});
  billboard.turnToward(billboard.forward, camera.position);
  right = billboard.right;
  up = billboard.up;
}

void EffectSprite::drawFacing(const MovingFrame& camera, Device& device, const TextureCache& effects) {
  if (!alive || !visible) return;
  glm::vec3 right, up;
  facingAxes(frame.position, camera, right, up);
  drawQuad(right, up, device, effects);
}

void EffectSprite::drawOriented(Device& device, const TextureCache& effects) {
  if (!alive || !visible) return;
  drawQuad(frame.right, frame.up, device, effects);
}

void EffectSprite::appendFacing(const glm::vec3& position, const MovingFrame& camera, std::vector<Vertex>& out) const {
  // The append methods don't test alive or visible; drawTriangles does that once for the whole
  // batch.
  glm::vec3 right, up;
  facingAxes(position, camera, right, up);
  appendTriangles(quad(position, right, up), out);
}

void EffectSprite::appendOriented(std::vector<Vertex>& out) const {
  appendTriangles(quad(frame.position, frame.right, frame.up), out);
}

void EffectSprite::appendTriangles(const std::array<Vertex, 4>& corners, std::vector<Vertex>& out) {
  // The strip's two triangles with its winding: 0 1 2, then 2 1 3.
  for (int corner : {0, 1, 2, 2, 1, 3}) out.push_back(corners[size_t(corner)]);
}

void EffectSprite::drawTriangles(const std::vector<Vertex>& triangles, Device& device,
                                 const TextureCache& effects) const {
  if (!alive || !visible || triangles.size() < 3) return;
  applyStates(device, effects);
  device.drawPrimitiveUP(PrimitiveType::TriangleList, uint32_t(triangles.size() / 3), triangles.data(), sizeof(Vertex));
}

std::array<EffectSprite::Vertex, 4> EffectSprite::quad(const glm::vec3& p, const glm::vec3& right,
                                                       const glm::vec3& up) const {
  // The size reaches from the centre both ways, so with unit axes a width of 1 gives a quad two
  // units across.
  const glm::vec3 r = right * width, u = up * height;
  const Color packed = packColor(static_cast<int>(colour.a), static_cast<int>(colour.r), static_cast<int>(colour.g),
                                 static_cast<int>(colour.b));
  return {Vertex{p + r + u, packed, 0, 0}, Vertex{p - r + u, packed, 1, 0}, Vertex{p + r - u, packed, 0, 1},
          Vertex{p - r - u, packed, 1, 1}};
}

void EffectSprite::applyStates(Device& device, const TextureCache& effects) const {
  setBlendedQuadStates(device, sourceBlend, destinationBlend, depth);
  device.setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  device.setTextureStageState(0, TextureStageState::ColorOp, colourOperation);
  device.setTextureStageState(0, TextureStageState::AlphaOp, alphaOperation);
  // Where alpha testing is on, an alpha of 8 out of 255 still passes and 7 is rejected.
  device.setRenderState(RenderState::AlphaRef, 8);
  device.setRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
  device.setTexture(0, effects.find(frameNames[static_cast<size_t>(currentFrame)]));
  device.setVertexFormat(Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1);
}

void EffectSprite::drawQuad(const glm::vec3& right, const glm::vec3& up, Device& device, const TextureCache& effects) {
  m_vertices = quad(frame.position, right, up);
  applyStates(device, effects);
  device.drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, m_vertices.data(), sizeof(Vertex));
}

} // namespace nibbla
