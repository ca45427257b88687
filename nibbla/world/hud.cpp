/*
 * Turns the game state into the on-screen display. hudTexts is a pure step that works out every
 * string, its pixel position and its colour; drawHud draws the bonus icons and fixed pictures
 * first, then gathers all glyphs from that list into a single draw. The icons and their numbers
 * are placed by separate loops over activeBonuses, so both must keep the same index order.
 * drawSaveMessage stands apart from the other two: it changes the state, running its own countdown
 * on each call.
 */
#include "nibbla/world/hud.h"

#include <cstdio>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_resources.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

const glm::vec4 kYellow{255, 255, 0, 255};
const glm::vec4 kWhite{255, 255, 255, 255};
constexpr float kIconHalfSize = 30.0f;
constexpr float kSaveMessageStep = 0.01f;

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

void drawText(const HudText& t, const BitmapFont& font, Device& device) {
  font.drawText(t.text, t.x, t.y, 0.0f, t.size, t.size, t.colour.r, t.colour.g, t.colour.b, t.colour.a, t.alignment,
                Blend::SrcAlpha, Blend::InvSrcAlpha, device);
}

} // namespace

std::vector<HudText> hudTexts(const GameState& game) {
  const float sx = game.hudScaleX, sy = game.hudScaleY;
  // Only the position is scaled, the size stays in pixels: with hudScaleX 1.28, x = 250 lands at
  // pixel 320 while a size of 20 stays 20.
  const auto at = [&](std::string text, float x, float y, float size, glm::vec4 colour, int alignment) {
    return HudText{std::move(text), x * sx, y * sy, size, colour, alignment};
  };
  std::vector<HudText> texts;
  texts.push_back(at(format("%d", game.lives), 250, 30, 20, kYellow, 1));
  texts.push_back(at(format("%08d", static_cast<int>(game.shownScore)), 430, 30, 20, kYellow, 1));
  const int seconds = static_cast<int>(game.timeLeft);
  // The fraction of a second is dropped before the split: 125.9 becomes 125 and shows as "02 :
  // 05".
  texts.push_back(at(format("%02d : %02d", seconds / 60, seconds % 60), 700, 30, 20, kYellow, 1));
  if (game.countdown(kGameOverCountdown).remaining > 0) texts.push_back(at("Game over", 500, 250, 75, kWhite, 3));
  if (game.countdown(kTimeOverCountdown).remaining > 0) texts.push_back(at("Time is over", 500, 250, 75, kWhite, 3));
  for (size_t i = 0; i < game.activeBonuses.size(); ++i) {
    const float remaining = game.activeBonuses[i].remaining;
    // An unlimited bonus shows its icon without a number; i still advances, so the numbers below
    // stay level with their icons.
    if (remaining >= kUnlimitedBonus) continue;
    // The 150 lies outside the scaling, so the column starts at 150 pixels.
    const float y = 150 + 70 * float(i) * sy;
    texts.push_back({format("%d", static_cast<int>(remaining * 10)), 850 * sx, y, 15, kYellow, 1});
  }
  const Countdown& banner = game.countdown(kLevelBanner);
  if (banner.remaining > 0 && banner.period > 0) {
    glm::vec4 fading = kWhite;
    // Alpha falls in step with the time left: 0.5 of a period of 2 gives 63.75. The test for a
    // positive period above keeps this division valid.
    fading.a = banner.remaining / banner.period * 255.0f;
    texts.push_back(at(format("L e v e l   %d", game.level), 500, 250, 70, fading, 3));
  }
  const Countdown& complete = game.countdown(kLevelComplete);
  // Stopping at 0.3 bounds the division below. With a period of 3 the size m grows from 30 to
  // nearly 300 as the time runs out, and y climbs from 360 towards 225.
  if (complete.remaining > 0.3f) {
    if (game.level < game.lastLevel) {
      const float m = 30.0f * complete.period / complete.remaining;
      texts.push_back(at("Level Complete !!!", 500, (750 - m) / 2, m, kWhite, 3));
    } else {
      texts.push_back(at("Congratulations !!!!", 500, 250, 50, kWhite, 3));
      texts.push_back(at("All levels are comleted", 500, 350, 50, kWhite, 3));
    }
  }
  return texts;
}

void drawHud(const GameState& game, WorldResources& resources, Device& device, TextureCaches& textures) {
  for (size_t i = 0; i < game.activeBonuses.size(); ++i) {
    ScreenPicture icon;
    icon.setup(950, 0.5f, 200 + 70 * float(i), kIconHalfSize, kIconHalfSize, game.activeBonuses[i].icon, 255, 255,
               255, 255, {}, textures.pictures, device);
    icon.draw(device, textures.pictures, game.hudScaleX);
  }
  for (const ScreenPicture* picture : {&resources.heart, &resources.bugs, &resources.clock})
    picture->draw(device, textures.pictures, game.hudScaleX);
  // All texts in one draw: later ones still cover earlier ones, as the
  // triangles of a draw land in order.
  std::vector<ScreenVertex> glyphs;
  for (const HudText& t : hudTexts(game))
    resources.font.appendText(t.text, t.x, t.y, t.size, t.size, t.colour.r, t.colour.g, t.colour.b, t.colour.a,
                              t.alignment, glyphs);
  resources.font.drawGlyphs(glyphs, Blend::SrcAlpha, Blend::InvSrcAlpha, device);

  // Depth test, depth writes and fog are on when the function returns, so whatever is drawn next
  // starts from these states.
  device.setRenderState(RenderState::ZEnable, 1);
  device.setRenderState(RenderState::ZWriteEnable, 1);
  device.setRenderState(RenderState::FogEnable, 1);
}

void drawSaveMessage(GameState& game, WorldResources& resources, Device& device) {
  Countdown& message = game.countdown(kSaveMessage);
  // The step is taken before the test, so the call that reaches zero draws nothing; the clamp
  // keeps the countdown from going negative.
  message.remaining = std::max(0.0f, message.remaining - kSaveMessageStep);
  if (message.remaining <= 0) return;
  drawText({"Level Saving ...", 550 * game.hudScaleX, 550 * game.hudScaleY, 20, kWhite, 3}, resources.font, device);
}

} // namespace nibbla
