// The moments of a real level a player meets, drawn as the game draws them
// (world and HUD at 800 x 600 from the game's camera): the level start, a
// fight, a gun corridor, a live trap, a pickup, "Time is over" and "Game
// over". Each picture is written for people to look at and checked for
// what must show.
#include <gtest/gtest.h>

#include <algorithm>

#include "nibbla/engine/world_frame.h"
#include "nibbla/world/hud.h"
#include "nibbla/world/play_frame.h"
#include "tests/nibbla/world/maze_fixture.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

constexpr int kWidth = 800, kHeight = 600;
constexpr float kFrame = 1.0f / 60;

struct PlayScreen {
  std::unique_ptr<platform::GameWindow> window = test_support::openHeadlessWindow(kWidth, kHeight);
  Device device{true};
  test::MazeScene scene{device};
  GameState& game = scene.game;
  WorldContext context{device, scene.textures, scene.models, scene.meshes, scene.random, scene.sound, {}, {}};

  explicit PlayScreen(int level) {
    device.setBackBufferSize(kWidth, kHeight);
    scene.load(level, device);
    game.hudScaleX = game.hudScaleY = kWidth * 0.001f;
    game.gameRunning = true;
    game.countdown(kSecondTick).start(1.0f, 10000);
    game.countdown(kEffectTick).start(0.075f, 10000);
    placeHero(nearestCell(game.hero().frame.position));
  }
  void placeHero(Cell cell) {
    game.hero().frame.position = cellCentre(cell);
    game.hero().updateCell();
    scene.placeCamera();
  }
  void play(int frames, KeyState keys = {}) {
    context.keys = keys;
    for (int i = 0; i < frames; ++i) runPlayFrame(game, context, kFrame);
  }
  platform::Image draw(const std::string& name) {
    window->beginFrame();
    device.setTarget(window->viewport());
    beginWorldFrame(device, game.camera);
    drawWorld(game, scene.resources, scene.maze, device, scene.textures);
    drawHud(game, scene.resources, device, scene.textures);
    endWorldFrame(device);
    device.present();
    platform::Image image = window->readBackBuffer();
    test_support::saveScreenshot(image, name);
    return image;
  }
  // An open cell with `free` open cells in a straight line after it, or the hero's own.
  Cell openRun(Cell from, Cell step, int free) const {
    for (int i = 1; i <= free; ++i)
      if (gridAt(game.wallGrid, from.row + step.row * i, from.column + step.column * i) != kOpen) return {-1, -1};
    return from;
  }
};

// The arrow key that runs one cell `step`.
KeyState toward(Cell step) {
  KeyState keys;
  keys.left = step.column < 0;
  keys.right = step.column > 0;
  keys.up = step.row < 0;
  keys.down = step.row > 0;
  return keys;
}

// Near-white pixels in the band of the big centred messages.
int whiteInMessageBand(const platform::Image& image) {
  int n = 0;
  for (int y = int(250 * 0.8f); y < int(250 * 0.8f) + 60; ++y)
    for (int x = 100; x < kWidth - 100; ++x) {
      const uint8_t* p = image.at(x, y);
      n += p[0] > 225 && p[1] > 225 && p[2] > 225;
    }
  return n;
}

TEST(PlayScreens, MessagesOfTheLevel) {
  struct Case {
    const char* name;
    CountdownIndex countdown;
    float seconds;
  };
  for (const Case c : {Case{"nibbla_level_start", kLevelBanner, 2.0f}, Case{"nibbla_time_over", kTimeOverCountdown, 5.0f},
                       Case{"nibbla_game_over", kGameOverCountdown, 3.0f}}) {
    SCOPED_TRACE(c.name);
    PlayScreen screen(1);
    const int before = whiteInMessageBand(screen.draw(std::string(c.name) + "_without"));
    screen.game.countdown(c.countdown).start(c.seconds, 0);
    EXPECT_GT(whiteInMessageBand(screen.draw(c.name)), before + 400);
  }
}

TEST(PlayScreens, AFight) {
  PlayScreen screen(1);
  const Hero& hero = screen.game.hero();
  ASSERT_FALSE(screen.game.monsters.empty());
  // A monster two cells ahead of the hero in an open line; the hero fires.
  for (Cell step : {Cell{0, 1}, Cell{0, -1}, Cell{1, 0}, Cell{-1, 0}}) {
    const Cell at{hero.row, hero.column};
    if (screen.openRun(at, step, 3).row < 0) continue;
    screen.game.monsters[0]->frame.position = cellCentre({at.row + 3 * step.row, at.column + 3 * step.column},
                                                         screen.game.monsters[0]->frame.position.y);
    screen.play(1, toward(step));
    KeyState fire;
    fire.fire = true;
    screen.play(8, fire);
    break;
  }
  EXPECT_FALSE(screen.game.heroProjectiles.empty() && screen.game.flashes.empty());
  screen.draw("nibbla_fight");
}

TEST(PlayScreens, AGunCorridorAndALiveTrap) {
  PlayScreen screen(10);
  ASSERT_FALSE(screen.game.guns.empty());
  ASSERT_FALSE(screen.game.electricTraps.empty());
  const Gun& gun = *screen.game.guns[0];
  screen.placeHero({std::clamp(gun.row + 3, 1, 23), gun.column});
  screen.play(240); // the guns' first decisions come after seven periods
  EXPECT_GT(screen.game.monsterProjectiles.size() + screen.game.flashes.size(), 0u);
  screen.draw("nibbla_gun_corridor");

  ElectricTrap& trap = *screen.game.electricTraps[0];
  screen.placeHero({std::clamp(trap.row + 2, 1, 23), trap.column});
  trap.phase = trap.cycle / 6; // in the live third of its cycle
  screen.play(1);
  EXPECT_TRUE(trap.lightningVisible());
  screen.draw("nibbla_live_trap");
}

TEST(PlayScreens, APickup) {
  PlayScreen screen(1);
  const Hero& hero = screen.game.hero();
  for (Cell step : {Cell{0, 1}, Cell{0, -1}, Cell{1, 0}, Cell{-1, 0}}) {
    const Cell at{hero.row, hero.column};
    if (screen.openRun(at, step, 1).row < 0) continue;
    auto item = std::make_unique<BonusItem>();
    item->bind("superspeed.x", screen.scene.meshes, screen.device);
    item->place(cellCentre({at.row + step.row, at.column + step.column}), 1.5f);
    screen.game.bonusItems.push_back(std::move(item));
    screen.play(20, toward(step));
    break;
  }
  EXPECT_TRUE(screen.game.bonusActive(kSuperSpeed));
  screen.draw("nibbla_pickup");
}

} // namespace
} // namespace nibbla
