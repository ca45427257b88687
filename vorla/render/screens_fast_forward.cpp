// The line at the foot of the board while only computers play: Space runs
// the game several frames per drawn frame, and Space again slows it down.
#include "vorla/render/game_screens.h"
#include "vorla/render/text.h"
#include "vorla/rules/phases.h"

namespace vorla {

void GameScreens::DrawFastForwardHint() {
  const GameState& s = m_dc.s;
  if (!FastForwardOffered(s)) return;
  // A text line holds about 25 characters: green says it runs fast.
  const std::string line = s.FastForward ? "Space: normal speed" : "Space: fast forward";
  // About 9 pixels a character: centred under the board, clear of the weapon bar.
  const float x = float(s.ScreenWidth) / 2 - 4.5f * float(line.size());
  m_dc.text.DrawString(x, float(s.ScreenHeight - 40), line, 1, s.FastForward ? kTextGreen : kTextWhite, 0,
                       kTextShadow, false);
}

} // namespace vorla
