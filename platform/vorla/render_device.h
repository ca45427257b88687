#pragma once
// The 3D device on the back buffer, shaped like the one the board game was
// written against: render and texture-stage states that persist between
// calls, screen-space quads drawn with them, and a lit, textured triangle
// strip seen through world, view and projection transforms with up to three
// lights. A null device (--no-draw) keeps the states and draws nothing.
//
// Screen-space strips draw through a small GLSL program because the colour
// key must hold whatever the alpha operation selects: a keyed texel (texture
// alpha 0) is discarded before any blending.
#include <array>
#include <cstdint>

#include "platform/vorla/gl_program.h"
#include "platform/vorla/surface.h"
#include "platform/vorla/tl_vertex.h"

namespace vorla_platform {

enum class BlendFactor { Zero, One, SourceColour, InverseSourceColour, SourceAlpha, InverseSourceAlpha,
                         InverseDestinationColour };

// Where the alpha of a drawn texel comes from. `Default` is what switching
// blending off leaves behind: texture alpha times vertex alpha.
enum class AlphaOp { Default, SelectVertexAlpha };

using Matrix = std::array<float, 16>; // column-major, as GL loads it

// A vertex of the lit strip: position, normal, texture coordinates.
struct LitVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
};

struct Light {
  enum class Kind { Spot, Directional };
  Kind kind = Kind::Directional;
  std::array<float, 3> position{};
  std::array<float, 3> direction{}; // the way the light travels
  float constantAttenuation = 1;
  float outerCone = 0; // radians, full angle (spot)
};

class RenderDevice {
public:
  static constexpr int kLightCount = 3;

  explicit RenderDevice(bool drawing) : m_canDraw(drawing), m_drawing(drawing) {}
  bool drawing() const { return m_drawing; }
  // Frames that are run but not shown (fast-forward) draw nothing; the
  // states are still kept.
  void setSuspended(bool suspended) { m_drawing = m_canDraw && !suspended; }

  void setBlending(bool on) { m_blending = on; }
  void setBlendFactors(BlendFactor source, BlendFactor destination) {
    m_source = source;
    m_destination = destination;
  }
  void setAlphaOp(AlphaOp op) { m_alphaOp = op; }
  void setTexture(Surface* texture) { m_texture = texture; }
  void setLinearFilter(bool linear) { m_linear = linear; }

  bool blending() const { return m_blending; }
  BlendFactor sourceFactor() const { return m_source; }
  BlendFactor destinationFactor() const { return m_destination; }
  AlphaOp alphaOp() const { return m_alphaOp; }
  Surface* texture() const { return m_texture; }
  bool linearFilter() const { return m_linear; }

  // Screen-space triangle strip in logical pixels (the display's 2D projection).
  void drawStrip(const TLVertex* vertices, int count);

  void setLight(int index, const Light& light) { m_lights.at(index) = light; }
  void enableLight(int index, bool on) { m_lightOn.at(index) = on; }
  bool lightEnabled(int index) const { return m_lightOn.at(index); }
  void setWorld(const Matrix& m) { m_world = m; }
  void setView(const Matrix& m) { m_view = m; }
  void setProjection(const Matrix& m) { m_projection = m; }
  // Lit, textured strip with a white material and no ambient light. Both
  // sides draw: the caller may sit inside a closed mesh.
  void drawLitStrip(const LitVertex* vertices, int count);

  // Frees the GL objects (the display is going away).
  void release() {
    m_program.reset();
    m_texture = nullptr;
  }

private:
  void applyBlend() const;
  void bindTexture() const;

  bool m_canDraw;
  bool m_drawing;
  bool m_blending = false;
  BlendFactor m_source = BlendFactor::One, m_destination = BlendFactor::Zero;
  AlphaOp m_alphaOp = AlphaOp::Default;
  Surface* m_texture = nullptr;
  bool m_linear = false;
  std::array<Light, kLightCount> m_lights{};
  std::array<bool, kLightCount> m_lightOn{};
  Matrix m_world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Matrix m_view = m_world, m_projection = m_world;
  GlProgram m_program;
};

} // namespace vorla_platform
