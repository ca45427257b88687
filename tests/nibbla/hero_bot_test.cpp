// The bot plays each of the first ten levels from its start with five lives,
// through the same play frame and keys the game uses.
#include "nibbla/hero_bot.h"

#include <gtest/gtest.h>

#include "nibbla/world/level_loader.h"
#include "nibbla/world/play_frame.h"
#include "tests/nibbla/world/world_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60;

// Plays `level` until it is won or the lives or the time run out.
bool botWins(int level) {
  WorldFixture w(static_cast<uint64_t>(level));
  w.game.level = level;
  w.game.gameRunning = true;
  loadLevel(w.game, w.context, WorldFixture::dataFolder(), level);
  w.game.timeLeft = 240;
  w.game.countdown(kSecondTick).start(1.0f, 10000);
  w.game.countdown(kEffectTick).start(0.075f, 10000);
  w.game.camera.position = w.game.hero().frame.position + glm::vec3(580, 990, 0);
  HeroBot bot;
  for (int frame = 0; frame < 60 * 300; ++frame) {
    w.context.keys = bot.steer(w.game);
    switch (runPlayFrame(w.game, w.context, kFrame)) {
    case FrameRequest::LevelEnd: return true;
    case FrameRequest::GameOver:
    case FrameRequest::RetryLevel: return false;
    default: break;
    }
  }
  return false;
}

TEST(HeroBot, ClearsTheFirstLevelAndMostOfTheFirstTen) {
  int won = 0;
  for (int level = 1; level <= 10; ++level) {
    const bool wins = botWins(level);
    if (level == 1) {
      EXPECT_TRUE(wins);
    }
    won += wins;
    std::printf("level %d: %s\n", level, wins ? "won" : "lost");
  }
  EXPECT_GE(won, 5);
}

} // namespace
} // namespace nibbla
