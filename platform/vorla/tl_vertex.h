#pragma once
// Screen-space vertices and the colour words they carry, shaped like the
// transformed-and-lit vertices the board game was written against.
#include <algorithm>
#include <array>
#include <cstdint>

namespace vorla_platform {

// Colours are 0xAARRGGBB words.
using ColourWord = uint32_t;

// A vertex already in screen pixels: x, y, z, reciprocal w, diffuse colour,
// specular colour, texture u and v. The reciprocal w weights the
// interpolation of colour and texture across a primitive.
struct TLVertex {
  float sx = 0, sy = 0, sz = 0, rhw = 1;
  ColourWord color = 0xFFFFFFFF;
  ColourWord specular = 1;
  float tu = 0, tv = 0;
};

// Four vertices in strip order: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
using Quad = std::array<TLVertex, 4>;

// Fractions to a colour byte: clamped to 0..1, then truncated, so repeated
// fades of the alpha byte really reach 0 (rounding would stall at 4).
inline uint32_t ColourByte(float fraction) {
  return static_cast<uint32_t>(std::clamp(fraction, 0.0f, 1.0f) * 255.0f);
}

inline ColourWord CreateColorRGBA(float r, float g, float b, float a) {
  return ColourByte(a) << 24 | ColourByte(r) << 16 | ColourByte(g) << 8 | ColourByte(b);
}
inline ColourWord CreateColorRGB(float r, float g, float b) { return CreateColorRGBA(r, g, b, 1.0f); }

inline float ColorGetAlpha(ColourWord c) { return float(c >> 24 & 0xFF) / 255.0f; }
inline float ColorGetRed(ColourWord c) { return float(c >> 16 & 0xFF) / 255.0f; }
inline float ColorGetGreen(ColourWord c) { return float(c >> 8 & 0xFF) / 255.0f; }
inline float ColorGetBlue(ColourWord c) { return float(c & 0xFF) / 255.0f; }

} // namespace vorla_platform
