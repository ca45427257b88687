/*
 * Maps the function, volume and space keys to their actions; some act at once, while others only
 * set a flag that the frame code reads.
 */
#include <SDL_keycode.h>

#include "vorla/io/input.h"
#include "vorla/rules/phases.h"
#include "vorla/io/sound_mod.h"

namespace vorla {

void Form_KeyDown(GameContext& ctx, int32_t key) {
  GameState& s = ctx.state;
  switch (key) {
  case SDLK_F1:
    s.HelpKeyDown = true;
    break;
  case SDLK_F2:
    // Only a request: the frame loop tests it after the events and then restarts the display, so
    // other phases must not set it.
    if (s.GameMode == ModeSetup) s.RestartingDisplay = true;
    break;
  case SDLK_F3:
    ToggleResults(ctx);
    break;
  case SDLK_F4:
    ctx.sound.ToggleMusic();
    break;
  case SDLK_KP_PLUS:
  case SDLK_PLUS:
  case SDLK_EQUALS: // the main keyboard's "+" key
    ctx.sound.ChangeVolume(kVolumeKeyStep);
    break;
  case SDLK_KP_MINUS:
  case SDLK_MINUS:
    ctx.sound.ChangeVolume(-kVolumeKeyStep);
    break;
  case SDLK_SPACE:
    ToggleFastForward(s);
    break;
  case SDLK_F9:
    if (s.GameMode == ModePlaying || s.GameMode == ModeResults) ReturnToSetup(ctx);
    break;
  default:
    break;
  }
}

void Form_KeyUp(GameContext& ctx, int32_t key) {
  if (key == SDLK_F1) ctx.state.HelpKeyDown = false;
}

} // namespace vorla
