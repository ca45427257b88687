#pragma once
#include <functional>

#include "content/common/canvas.h"
#include "content/common/output_folder.h"

namespace content {

// The sizes a game's icon is drawn at: the desktop's usual menu and launcher
// sizes. Each lands in icons/<size>.png of the data folder; the packaging
// installs them into the icon theme and the game sets one as its window icon.
inline constexpr int kIconSizes[] = {48, 64, 128, 256};

// Paints the icon once per size and writes icons/<size>.png. `paint` gets
// the side of the canvas it must fill; it is called at four times the final
// size on a transparent canvas, and the result is box-filtered down, so
// edges come out smooth at every size.
void writeIconSet(const OutputFolder& out, const std::function<Canvas(int side)>& paint);

} // namespace content
