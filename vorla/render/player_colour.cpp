/*
 * Turns a player's colour code into a vertex colour by table lookup.
 */
#include "vorla/render/player_colour.h"

namespace vorla {

ColourWord PlayerColour(int code, float alpha) {
  struct Rgb {
    float r, g, b;
  };
  static constexpr Rgb kColours[] = {{1, 0, 0}, {0, 1, 0},        {0, 0, 1}, {1, 0, 1},
                                     {1, 0.313725f, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 0}};
  // Code 1 reads entry 0; codes outside 1..8 come out black, the same as code 8.
  const Rgb c = code >= 1 && code <= 8 ? kColours[code - 1] : Rgb{0, 0, 0};
  return vorla_platform::CreateColorRGBA(c.r, c.g, c.b, alpha == 0 ? 1.0f : alpha);
}

} // namespace vorla
