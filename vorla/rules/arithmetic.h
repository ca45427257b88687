#pragma once
// The number rules every routine shares: conversions round to nearest with
// halves to even, and the view glide moves a fraction of the way per step.
#include <cmath>
#include <cstdint>

#include "vorla/rules/game_state.h"

namespace vorla {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
inline int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

inline float Lerp(float a, float b, float t) { return a - (a - b) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), 0.0f}; }

inline int32_t IntDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return RoundHalfEven(std::sqrt(dx * dx + dy * dy));
}

} // namespace vorla
