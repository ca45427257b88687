#pragma once
// The services the rules work with: the game record, input state, the one
// clock and random generator, the display (none under --no-draw), the sound
// module and the drawing calls the rules make in the middle of their steps.
#include <cstdint>
#include <string>

#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "vorla/rules/game_state.h"
#include "vorla/rules/input_state.h"
#include "vorla/rules/sound_port.h"

namespace vorla_platform {
class Display;
}

namespace vorla {

// Drawing the rules ask for while they run. The render layer implements it;
// by default (tests, --no-draw) every call does nothing. The rules advance
// the banners, stars and effect slots themselves (their completion drives
// the turn), so these calls draw them at their current step only.
class DrawHooks {
public:
  virtual ~DrawHooks() = default;
  // Patch one cell into the pre-rendered board picture.
  virtual void RedrawCell(int /*cell*/) {}
  virtual void ClearBoardPicture() {}
  virtual void RedrawMiniMap() {}
  virtual void DrawHoverMarker(int /*cell*/) {}
  // Capture preview: mark a neighbour and write a text over it ("" none).
  virtual void DrawPreviewMark(int /*cell*/, const std::string& /*chance*/, const std::string& /*team*/) {}
  // The turn passed: panel, hover marker and carried ball take the colour.
  virtual void PlayerColoursChanged(int /*player*/) {}
  virtual void DrawPlayerBanner() {}
  virtual void DrawEliminationBanner() {}
  // Item animations at the item cell (items 1 and 2) and the star burst.
  virtual void DrawItemEffect(int /*cell*/, int /*item*/) {}
  virtual void DrawStars() {}
  virtual void DrawBlockHits() {}
  // Target markers of the selected weapon around HoverCell.
  virtual void DrawTargetArea() {}
  // The running weapon's animations at the step the rules reached.
  virtual void DrawWeaponEffects() {}
  virtual void DrawFlyIn() {}
  virtual void LoadBackdrop() {}
};

struct GameContext {
  GameState& state;
  InputState& input;
  platform::Clock& clock;
  platform::Random& random;
  SoundPort& sound;
  DrawHooks& draw;
  vorla_platform::Display* display = nullptr;

  // Milliseconds of the current frame.
  uint32_t TickCount() const { return clock.ticks(); }
  // lo + floor(R x (hi - lo + 1)); a range with hi < lo gives lo.
  int32_t RandomInt(int32_t lo, int32_t hi) {
    if (hi < lo) return lo;
    return lo + static_cast<int32_t>(random.uniform() * (static_cast<double>(hi) - lo + 1.0));
  }
};

} // namespace vorla
