#pragma once
// What every painter draws with: the game record it shows, the render layer,
// text, the mouse state, the clock of the frame and the sound module (some
// screens blink while a sound plays or start one when an animation lands).
#include <cstdint>

#include "platform/common/clock.h"
#include "vorla/render/render_layer.h"
#include "vorla/render/text.h"
#include "vorla/rules/input_state.h"
#include "vorla/rules/sound_port.h"

namespace vorla {

struct DrawContext {
  GameState& s;
  RenderLayer& layer;
  TextPainter& text;
  InputState& input;
  platform::Clock& clock;
  SoundPort& sound;

  uint32_t Now() const { return clock.ticks(); }
};

} // namespace vorla
