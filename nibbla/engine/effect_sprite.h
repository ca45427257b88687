#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "nibbla/engine/moving_frame.h"
#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// How a sprite is specified, in the order the game lists the values.
struct EffectSpriteRecord {
  glm::vec3 position{0.0f};
  float width = 1.0f, height = 1.0f;
  std::string baseName, extension = "jpg";
  uint32_t sourceBlend = nibbla_platform::Blend::SrcAlpha;
  uint32_t destinationBlend = nibbla_platform::Blend::One;
  uint32_t alphaOperation = nibbla_platform::TextureOp::SelectArg1;
  uint32_t colourOperation = nibbla_platform::TextureOp::SelectArg1;
  glm::vec4 colour{255.0f};       // r, g, b, a in 0..255
  glm::vec4 colourChange{0.0f};   // per second
  int frameCount = 1;
  float frameDuration = 0.1f;     // seconds
  int repeats = 1;                // kEndless plays until the alpha runs out
  glm::vec3 direction{0.0f};
  float speed = 0.0f, friction = 0.0f;
  // Depth test and writes while drawing; additive glows leave them off so
  // overlapping quads never cut each other.
  bool depth = false;
};

// A textured quad playing an animated frame sequence; it moves, grows,
// changes colour and dies when its repeats or its alpha run out.
class EffectSprite {
public:
  static constexpr int kEndless = 9999;

  // Loads the frames into `effects` and starts the animation.
  void create(const EffectSpriteRecord& record, TextureCache& effects, const nibbla_platform::Device& device);
  void setGrowth(float widthPerSecond, float heightPerSecond);
  void update(float seconds);
  // A billboard turned about the vertical towards the camera, then tilted to it.
  void drawFacing(const MovingFrame& camera, nibbla_platform::Device& device, const TextureCache& effects);
  // The quad on the sprite frame's own right and up axes.
  void drawOriented(nibbla_platform::Device& device, const TextureCache& effects);

  struct Vertex {
    glm::vec3 position;
    nibbla_platform::Color colour;
    float u, v;
  };
  // Many copies of one sprite in one draw call (the food of the maze): the
  // two triangles drawFacing would draw at `position`, appended to `out`,
  // then all of them drawn with the sprite's states and current frame.
  void appendFacing(const glm::vec3& position, const MovingFrame& camera, std::vector<Vertex>& out) const;
  // The quad drawOriented draws (its frame's position and axes) as two
  // triangles added to `out`, for drawTriangles.
  void appendOriented(std::vector<Vertex>& out) const;
  void drawTriangles(const std::vector<Vertex>& triangles, nibbla_platform::Device& device,
                     const TextureCache& effects) const;

  bool alive = false, visible = false;
  bool depth = true;
  MovingFrame frame;
  float width = 0, height = 0, widthGrowth = 0, heightGrowth = 0;
  glm::vec4 colour{255.0f}, colourChange{0.0f};
  uint32_t sourceBlend = 0, destinationBlend = 0, alphaOperation = 0, colourOperation = 0;
  int textureKind = 2; // 1 for ".tga" frames
  std::vector<std::string> frameNames;
  int frameCount = 1, currentFrame = 0;
  float frameDuration = 0, frameClock = 0;
  int repeats = 0, initialRepeats = 0;

private:
  static_assert(sizeof(Vertex) == 24);
  // The billboard's right and up axes at `position`, turned to the camera.
  static void facingAxes(const glm::vec3& position, const MovingFrame& camera, glm::vec3& right, glm::vec3& up);
  std::array<Vertex, 4> quad(const glm::vec3& position, const glm::vec3& right, const glm::vec3& up) const;
  // A strip quad's corners as the two triangles of a triangle list.
  static void appendTriangles(const std::array<Vertex, 4>& corners, std::vector<Vertex>& out);
  void applyStates(nibbla_platform::Device& device, const TextureCache& effects) const;
  void drawQuad(const glm::vec3& right, const glm::vec3& up, nibbla_platform::Device& device, const TextureCache& effects);

  std::array<Vertex, 4> m_vertices{};
};

} // namespace nibbla
