#pragma once
// A colour-keyed copy between two pictures in memory: the drawn pixels of
// one picture written onto another, for panels and text lines composed
// before they are shown.
#include "platform/common/image.h"

namespace vorla {

// Writes every pixel of `source` that is not exact black (the colour key)
// onto `target` with its top-left corner at (x, y), clipped to `target`.
void CopyKeyedPixels(platform::Image& target, const platform::Image& source, int x, int y);

} // namespace vorla
