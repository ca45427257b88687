#pragma once
// Small painting tools shared by nibbla's texture painters: tileable noise
// and a per-pixel shader loop.
#include <cstdint>
#include <functional>

#include "content/common/canvas.h"
#include "platform/common/image.h"

namespace nibbla_content {

// Smooth value noise in 0..1 that repeats every `period` units on both axes.
float tiledNoise(float x, float y, int period, uint32_t seed);
// Several octaves of tiledNoise (each doubling the frequency), in 0..1.
float tiledFractal(float x, float y, int period, int octaves, uint32_t seed);
// A deterministic pseudo-random value in 0..1 for an integer pair.
float hash01(int x, int y, uint32_t seed);

// Calls `shader` with each pixel centre in 0..1 and stores its colour
// unblended (alpha included).
platform::Image shade(int width, int height, const std::function<content::Rgba(float u, float v)>& shader);
// The same on a canvas, so text can be drawn on top afterwards.
content::Canvas shadeCanvas(int width, int height, const std::function<content::Rgba(float u, float v)>& shader);

content::Rgba scaled(content::Rgba c, float k);
float smoothstep(float edge0, float edge1, float x);

} // namespace nibbla_content
