#pragma once
// The vertex colours of the players.
#include "vorla/render/render_layer.h"

namespace vorla {

// Colour codes 1..8; alpha 0 gives an opaque colour.
ColourWord PlayerColour(int code, float alpha);

} // namespace vorla
