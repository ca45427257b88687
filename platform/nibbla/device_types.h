#pragma once
#include <array>
#include <optional>
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

// The value types of the game's 3D device. Enumerations keep the numbers the
// game's data and code were written against (an effect record stores its
// blend factors and texture operations as plain numbers), so a number read
// from a file converts directly.
namespace nibbla_platform {

// A colour packed as alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using Color = uint32_t;

constexpr Color packColor(int a, int r, int g, int b) {
  return (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(r & 255) << 16) |
         (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}

// Render states that take floats (fog start and end) carry their bits.
inline uint32_t floatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline float bitsToFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

enum class RenderState : uint32_t {
  ZEnable = 7,
  FillMode = 8,
  ShadeMode = 9,
  ZWriteEnable = 14,
  AlphaTestEnable = 15,
  SrcBlend = 19,
  DestBlend = 20,
  CullMode = 22,
  ZFunc = 23,
  AlphaRef = 24,
  AlphaFunc = 25,
  DitherEnable = 26,
  AlphaBlendEnable = 27,
  FogEnable = 28,
  SpecularEnable = 29,
  FogColor = 34,
  FogTableMode = 35,
  FogStart = 36, // float bits
  FogEnd = 37,   // float bits
  FogDensity = 38, // float bits
  RangeFogEnable = 48,
  TextureFactor = 60,
  Lighting = 137,
  Ambient = 139,
  FogVertexMode = 140,
  ColorVertex = 141,
  NormalizeNormals = 143,
};

enum class TextureStageState : uint32_t {
  ColorOp = 1,
  ColorArg1 = 2,
  ColorArg2 = 3,
  AlphaOp = 4,
  AlphaArg1 = 5,
  AlphaArg2 = 6,
  AddressU = 13,
  AddressV = 14,
  MagFilter = 16,
  MinFilter = 17,
  MipFilter = 18,
};

namespace TextureOp {
enum : uint32_t {
  Disable = 1,
  SelectArg1 = 2,
  SelectArg2 = 3,
  Modulate = 4,
  Modulate2x = 5,
  Modulate4x = 6,
  Add = 7,
  AddSigned = 8,
  AddSigned2x = 9,
  Subtract = 10,
  AddSmooth = 11,
  BlendDiffuseAlpha = 12,
  BlendTextureAlpha = 13,
  BlendFactorAlpha = 14,
};
}

namespace TextureArg {
enum : uint32_t { Diffuse = 0, Current = 1, Texture = 2, TFactor = 3, Specular = 4 };
}

namespace Blend {
enum : uint32_t {
  Zero = 1,
  One = 2,
  SrcColor = 3,
  InvSrcColor = 4,
  SrcAlpha = 5,
  InvSrcAlpha = 6,
  DestAlpha = 7,
  InvDestAlpha = 8,
  DestColor = 9,
  InvDestColor = 10,
  SrcAlphaSat = 11,
};
}

namespace Compare {
enum : uint32_t { Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
}

namespace TextureArgModifier {
// Or-ed onto a TextureArg: use 1 - the argument, or its alpha in every channel.
enum : uint32_t { Complement = 0x10, AlphaReplicate = 0x20 };
}

namespace Cull {
// Cw culls triangles that appear clockwise on screen; the default Ccw culls
// counter-clockwise ones, so front faces wind clockwise.
enum : uint32_t { None = 1, Cw = 2, Ccw = 3 };
}

namespace Filter {
enum : uint32_t { None = 0, Point = 1, Linear = 2, Anisotropic = 3 };
}

namespace Address {
enum : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3 };
}

namespace Shade {
enum : uint32_t { Flat = 1, Gouraud = 2 };
}

namespace FogMode {
enum : uint32_t { None = 0, Exp = 1, Exp2 = 2, Linear = 3 };
}

namespace Fill {
enum : uint32_t { Point = 1, Wireframe = 2, Solid = 3 };
}

enum class PrimitiveType : uint32_t {
  PointList = 1,
  LineList = 2,
  LineStrip = 3,
  TriangleList = 4,
  TriangleStrip = 5,
  TriangleFan = 6,
};

enum class TransformType : uint32_t { View = 2, Projection = 3, World = 256 };

// Flexible vertex format: which fields a vertex holds, in this order:
// position (3 floats, or 4 with reciprocal w when pre-transformed), normal
// (3 floats), diffuse colour, specular colour (packed Color), then texture
// coordinate pairs.
namespace Fvf {
enum : uint32_t {
  Xyz = 0x002,
  XyzRhw = 0x004,
  Normal = 0x010,
  Diffuse = 0x040,
  Specular = 0x080,
  Tex1 = 0x100,
  Tex2 = 0x200,
};
constexpr uint32_t kPositionMask = 0x00E;
constexpr uint32_t kTexCountMask = 0xF00;
} // namespace Fvf

// A vertex already in screen pixels with a colour and one texture
// coordinate (Fvf::XyzRhw | Fvf::Diffuse | Fvf::Tex1): the quads of
// pictures, widgets and text.
struct ScreenVertex {
  float x, y, z, rhw;
  Color colour;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "the device reads the fields packed");

// Bytes per vertex of a format (0 for a format without position).
constexpr uint32_t vertexStride(uint32_t fvf) {
  uint32_t size = 0;
  if ((fvf & Fvf::kPositionMask) == Fvf::Xyz) size = 12;
  else if ((fvf & Fvf::kPositionMask) == Fvf::XyzRhw) size = 16;
  else return 0;
  if (fvf & Fvf::Normal) size += 12;
  if (fvf & Fvf::Diffuse) size += 4;
  if (fvf & Fvf::Specular) size += 4;
  size += ((fvf & Fvf::kTexCountMask) >> 8) * 8;
  return size;
}

// Number of vertices a draw of `primitives` primitives reads.
constexpr uint32_t vertexCount(PrimitiveType type, uint32_t primitives) {
  switch (type) {
  case PrimitiveType::PointList: return primitives;
  case PrimitiveType::LineList: return primitives * 2;
  case PrimitiveType::LineStrip: return primitives + 1;
  case PrimitiveType::TriangleList: return primitives * 3;
  case PrimitiveType::TriangleStrip:
  case PrimitiveType::TriangleFan: return primitives + 2;
  }
  return 0;
}

// Pixel formats, as adapters, modes and depth buffers name them.
enum class Format : uint32_t {
  Unknown = 0,
  R8G8B8 = 20,
  A8R8G8B8 = 21,
  X8R8G8B8 = 22,
  R5G6B5 = 23,
  X1R5G5B5 = 24,
  A1R5G5B5 = 25,
  D32 = 71,
  D15S1 = 73,
  D24S8 = 75,
  D24X8 = 77,
  D24X4S4 = 79,
  D16 = 80,
};

struct ColorValue {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ColorValue&) const = default;
};

namespace LightType {
enum : uint32_t { Point = 1, Spot = 2, Directional = 3 };
}

// A light in world space. Attenuation is 1 / (a0 + a1 d + a2 d^2) as usual;
// a spot light is full inside the cone angle `theta`, dark outside `phi`.
struct Light {
  uint32_t type = LightType::Directional;
  ColorValue diffuse{1, 1, 1, 1};
  ColorValue specular;
  ColorValue ambient;
  glm::vec3 position{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
  float range = 1000;
  float falloff = 1;
  float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
  float theta = 0, phi = 0;
};

struct Material {
  ColorValue diffuse{1, 1, 1, 1};
  ColorValue ambient{1, 1, 1, 1};
  ColorValue specular;
  ColorValue emissive;
  float power = 0;
};

// A rectangle of the back buffer in pixels (top-left origin) and its depth range.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  float minZ = 0, maxZ = 1;
};

// 256 entries per channel, 0..65535; identity maps entry i to i * 257.
struct GammaRamp {
  std::array<uint16_t, 256> red{}, green{}, blue{};
  static GammaRamp identity();
  bool isIdentity() const;
  // The factor f when every channel's entry i is i * 257 * f (as the
  // brightness option's ramps are): such a ramp only scales the picture.
  std::optional<float> uniformScale() const;
  bool operator==(const GammaRamp&) const = default;
};

namespace ClearFlags {
enum : uint32_t { Target = 1, ZBuffer = 2, Stencil = 4 };
}

} // namespace nibbla_platform
