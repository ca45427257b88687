#pragma once
// The head-up display over the play frame (lives, score, clock, bonus
// icons with their times, the big level messages) and the save message
// over the menus. Positions are virtual units of a 1000-unit-wide screen;
// glyph sizes are pixels.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "nibbla/engine/texture_cache.h"
#include "platform/nibbla/device.h"

namespace nibbla {

struct GameState;
struct WorldResources;

// One text of the HUD, already placed in back-buffer pixels.
struct HudText {
  std::string text;
  float x = 0, y = 0;
  float size = 0;    // glyph width and height in pixels
  glm::vec4 colour;  // r, g, b, a in 0..255
  int alignment = 1; // BitmapFont::Alignment
};

// The texts the HUD shows for this state, in drawing order.
std::vector<HudText> hudTexts(const GameState& game);

// Bonus icons, the three HUD pictures, then the texts.
void drawHud(const GameState& game, WorldResources& resources, nibbla_platform::Device& device,
             TextureCaches& textures);

// Runs the save message down by one step per drawn menu frame (so it lasts
// 100 frames from 1.0) and shows "Level Saving ..." while any is left.
void drawSaveMessage(GameState& game, WorldResources& resources, nibbla_platform::Device& device);

} // namespace nibbla
