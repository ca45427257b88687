/*
 * Checks what the heads-up display shows for a given game state. Most tests set fields of a
 * GameState, let hudTexts build its list of texts and look one up by its exact string or its glyph
 * size, which needs no window. Positions are given for a screen 1000 units wide and multiplied by
 * the state's HUD scales. The last two tests draw for real: one follows the save message's
 * countdown, which drawing itself runs down, and the other counts coloured pixels in a headless
 * window.
 */
#include "nibbla/world/hud.h"

#include <gtest/gtest.h>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_resources.h"
#include "tests/nibbla/world/maze_fixture.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

// Returns the first exact match, or null. The pointer leads into the caller's vector, so the list
// must be kept in a variable if the result is to be read later; a temporary list will do only for
// a comparison with null in the same expression.
const HudText* findText(const std::vector<HudText>& texts, const std::string& text) {
  for (const HudText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(Hud, ClockShowsMinutesAndWholeSeconds) {
  struct Case {
    float timeLeft;
    const char* shown;
  };
  // Fractions are dropped, not rounded: 59.99 stays at 59 seconds and 0.9 already shows zero.
  for (const Case& c : {Case{72.5f, "01 : 12"}, Case{240, "04 : 00"}, Case{0.9f, "00 : 00"}, Case{59.99f, "00 : 59"}}) {
    SCOPED_TRACE(c.shown);
    GameState game;
    game.timeLeft = c.timeLeft;
    const std::vector<HudText> texts = hudTexts(game);
    const HudText* clock = findText(texts, c.shown);
    ASSERT_NE(clock, nullptr);
    EXPECT_FLOAT_EQ(clock->x, 700);
    EXPECT_FLOAT_EQ(clock->size, 20);
  }
}

TEST(Hud, LivesAndScoreStandInYellow) {
  GameState game;
  game.hudScaleX = game.hudScaleY = 1.024f;
  game.lives = 3;
  // Cut to 1234 and padded with zeros to eight digits.
  game.shownScore = 1234.9f;
  const auto texts = hudTexts(game);
  const HudText* lives = findText(texts, "3");
  const HudText* score = findText(texts, "00001234");
  ASSERT_NE(lives, nullptr);
  ASSERT_NE(score, nullptr);
  EXPECT_FLOAT_EQ(lives->x, 250 * 1.024f);
  EXPECT_FLOAT_EQ(score->x, 430 * 1.024f);
  EXPECT_FLOAT_EQ(score->y, 30 * 1.024f);
  EXPECT_EQ(score->colour, glm::vec4(255, 255, 0, 255));
}

// The numbers of the bonus-time column (glyph 15), in drawing order.
std::vector<HudText> bonusNumbers(const GameState& game) {
  std::vector<HudText> numbers;
  for (const HudText& t : hudTexts(game))
    if (t.size == 15) numbers.push_back(t);
  return numbers;
}

TEST(Hud, BonusTimesInTenthsDownTheRightEdge) {
  GameState game; // a 1000-pixel-wide screen: scale 1
  game.activeBonuses.push_back({kSuperSpeed, "superspeed.tga", 9.96f});
  game.activeBonuses.push_back({kArmour, "armour.tga", 3.0f});
  game.activeBonuses.push_back({kGlue, "glue.tga", 12.34f});
  game.activeBonuses.push_back({kFastShot, "fastshot.tga", 0.05f});
  const auto numbers = bonusNumbers(game);
  ASSERT_EQ(numbers.size(), 4u);
  // Tenths are cut off, not rounded: 9.96 gives 99, 12.34 gives 123 and 0.05 gives 0.
  const char* texts[] = {"99", "30", "123", "0"};
  const float rows[] = {150, 220, 290, 360};
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(numbers[i].text, texts[i]);
    EXPECT_FLOAT_EQ(numbers[i].x, 850);
    EXPECT_FLOAT_EQ(numbers[i].y, rows[i]);
  }

  // An unlimited bonus shows no number and keeps its row empty; the 150
  // stays unscaled on a wider screen.
  game.hudScaleX = game.hudScaleY = 1.024f;
  game.activeBonuses[1].remaining = kUnlimitedBonus;
  const auto scaled = bonusNumbers(game);
  ASSERT_EQ(scaled.size(), 3u);
  // Entry 1 is now the glue, the third bonus. It keeps its third row, 140 below the first, and
  // only that distance is scaled: 150 + 143.36 = 293.36.
  EXPECT_FLOAT_EQ(scaled[1].y, 150 + 140 * 1.024f);
  EXPECT_FLOAT_EQ(scaled[1].x, 850 * 1.024f);
}

TEST(Hud, LevelBannerFadesOutOverItsTwoSeconds) {
  GameState game;
  game.level = 7;
  game.countdown(kLevelBanner).start(2.0f, 0);
  struct Step {
    float remaining;
    float alpha;
  };
  // The alpha is 255 times the share of the two seconds left, so 0.2 seconds gives a tenth of it,
  // 25.5.
  for (const Step& step : {Step{2.0f, 255}, Step{1.0f, 127.5f}, Step{0.2f, 25.5f}}) {
    // Written directly to pick a moment of the fade without running any frames.
    game.countdown(kLevelBanner).remaining = step.remaining;
    const std::vector<HudText> texts = hudTexts(game);
    const HudText* banner = findText(texts, "L e v e l   7");
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->colour.a, step.alpha, 0.01f);
    EXPECT_EQ(banner->alignment, 3);
  }
  game.countdown(kLevelBanner).remaining = 0;
  // At zero the banner leaves the list altogether instead of staying in it fully transparent.
  EXPECT_EQ(findText(hudTexts(game), "L e v e l   7"), nullptr);
}

TEST(Hud, LevelCompleteGrowsAndTheLastLevelCongratulates) {
  GameState game;
  game.level = 4;
  game.countdown(kLevelComplete).start(4.0f, 0);
  game.countdown(kLevelComplete).remaining = 1.0f;
  const std::vector<HudText> growing = hudTexts(game);
  const HudText* complete = findText(growing, "Level Complete !!!");
  ASSERT_NE(complete, nullptr);
  EXPECT_FLOAT_EQ(complete->size, 120);
  // Centred on a height of 750: (750 - 120) / 2 = 315.
  EXPECT_FLOAT_EQ(complete->y, (750 - 120) / 2.0f);
  // The text is gone shortly before its countdown ends.
  game.countdown(kLevelComplete).remaining = 0.3f;
  EXPECT_EQ(findText(hudTexts(game), "Level Complete !!!"), nullptr);

  game.level = game.lastLevel;
  game.countdown(kLevelComplete).remaining = 2.0f;
  const auto texts = hudTexts(game);
  EXPECT_NE(findText(texts, "Congratulations !!!!"), nullptr);
  // Must stop the test on failure, because the next line reads through the same lookup.
  ASSERT_NE(findText(texts, "All levels are comleted"), nullptr);
  EXPECT_FLOAT_EQ(findText(texts, "All levels are comleted")->y, 350);
  EXPECT_EQ(findText(texts, "Level Complete !!!"), nullptr);
}

TEST(Hud, SaveMessageLastsAHundredDrawnFrames) {
  Device device(false);
  GameState game;
  WorldResources resources;
  game.countdown(kSaveMessage).start(1.0f, 0);
  int frames = 0;
  // Each draw takes about a hundredth off the countdown, so one second lasts a hundred draws
  // whatever the frame rate. The limit of 1000 ends the loop if drawing ever stops counting down.
  while (game.countdown(kSaveMessage).remaining > 0 && frames < 1000) {
    drawSaveMessage(game, resources, device);
    ++frames;
  }
  EXPECT_NEAR(frames, 100, 1);
  drawSaveMessage(game, resources, device);
  // A further draw must leave the countdown at exactly zero, not below it.
  EXPECT_EQ(game.countdown(kSaveMessage).remaining, 0.0f);
}

TEST(Hud, DrawsOverThePlayFrame) {
  constexpr int kWidth = 800, kHeight = 600;
  auto window = test_support::openHeadlessWindow(kWidth, kHeight);
  Device device(true);
  device.setBackBufferSize(kWidth, kHeight);
  test::MazeScene scene(device);
  scene.build({"#######", "#..H..#", "#######"}, device);
  GameState& game = scene.game;
  game.timeLeft = 72.5f;
  game.shownScore = 4200;
  game.countdown(kLevelBanner).start(2.0f, 0);
  game.activeBonuses.push_back({kSuperSpeed, "fire_ball.tga", 9.96f});
  window->beginFrame();
  device.setTarget(window->viewport());
  // A dark background, which neither the yellow nor the white test below accepts.
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF203040);
  drawHud(game, scene.resources, device, scene.textures);
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "hud");
  // Yellow glyphs of the clock row and white ones of the banner.
  const auto countColour = [&](int top, int bottom, auto test) {
    // Counts over the full width, from row top up to but not including bottom.
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x) n += test(image.at(x, y)) ? 1 : 0;
    return n;
  };
  const auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; };
  const auto white = [](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
  // On an 800-pixel screen the scale is 0.8, so the clock row at 30 starts at pixel row 24 and the
  // banner at 250 starts at 200.
  EXPECT_GT(countColour(int(30 * 0.8f), int(30 * 0.8f) + 20, yellow), 100);
  EXPECT_GT(countColour(int(250 * 0.8f), int(250 * 0.8f) + 70, white), 500);
}

} // namespace
} // namespace nibbla
