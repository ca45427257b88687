/*
 * Runs one frame of play and tells the caller through a FrameRequest whether to go on, open the
 * menu, or end or reload the level. Countdowns advance first, then the hero and his foes move,
 * then keys, camera, effects, clock, score, births and shots follow, and food and traps come last.
 * All stages work on the shared GameState, and a request returns at once, so the stages after it
 * are skipped for that frame. The order matters: later stages read cells, countdowns and flags
 * that earlier ones have just set.
 */
#include "nibbla/world/play_frame.h"

#include <algorithm>

#include "nibbla/world/bonus_item.h"
#include "nibbla/world/monster.h"
#include "nibbla/world/projectile.h"
#include "nibbla/world/traps.h"

namespace nibbla {
namespace {

constexpr float kKeyGuardSeconds = 0.3f;

void moveEverything(GameState& game, WorldContext& context, float t) {
  // Bonuses work by stretching time: a frame of 0.02 seconds at time scale 1 becomes 0.03 for the
  // hero with super speed and 0.004 for monsters and guns under glue.
  const float heroSeconds = game.timeScale * t * (game.bonusActive(kSuperSpeed) ? 1.5f : 1.0f);
  const float foeSeconds = game.timeScale * t * (game.bonusActive(kGlue) ? 0.2f : 1.0f);
  Hero& hero = game.hero();
  // The hero moves before the monsters, so they measure bites against his position of this frame.
  hero.advanceFrame(heroSeconds);
  hero.update(heroSeconds, game, context);
  // A monster may be removed while the list is walked (never today, but a
  // bite must not invalidate the loop): walk by index.
  for (size_t i = 0; i < game.monsters.size(); ++i) {
    Monster& monster = *game.monsters[i];
    monster.advanceFrame(foeSeconds);
    monster.update(foeSeconds, game, context);
  }
  for (size_t i = 0; i < game.guns.size(); ++i) {
    game.guns[i]->advanceFrame(foeSeconds);
    game.guns[i]->update(foeSeconds, game, context);
  }
  for (auto& post : game.gunPosts) {
    post->advanceFrame(foeSeconds);
    post->update(foeSeconds);
  }
}

template <typename List>
void dropDeadSprites(List& sprites, float t) {
  for (auto& sprite : sprites) sprite->update(t);
  // Destroys the sprites, so plain pointers to them, such as a birth's glow, must be checked
  // against the list before use.
  std::erase_if(sprites, [](const auto& sprite) { return !sprite->alive; });
}

void advanceEffects(GameState& game, WorldContext& context, float t) {
  dropDeadSprites(game.flashes, t);
  dropDeadSprites(game.groundMarks, t);
  EffectContext effects = context.effects();
  for (auto& explosion : game.explosions) updateExplosion(*explosion, t, game.effectTick(), game.groundMarks, effects);
  std::erase_if(game.explosions, [](const auto& group) { return !group->live; });
  for (auto& birth : game.birthQueue)
    if (birth.group) updateFlares(*birth.group, t, game.effectTick(), effects);
  dropDeadSprites(game.births, t);
  for (auto& shot : game.heroProjectiles) shot->sprite.update(t);
  for (auto& shot : game.monsterProjectiles) shot->sprite.update(t);
}

// The time limit. Returns a request when the level or the game ends.
FrameRequest runClock(GameState& game, float t) {
  // Clamping to exactly 0 is what lets the next line compare with 0.0f.
  game.timeLeft = std::max(0.0f, game.timeLeft - game.timeScale * t);
  if (game.started(kGameOverCountdown) || game.timeLeft != 0.0f) return FrameRequest::None;
  if (game.lives < 2) game.gameRunning = false;
  // The first frame at zero only starts the 5 second wait and the hero's death; the frames after
  // it wait, and the life is taken when the countdown has stopped. With 3 lives that leaves 2 and
  // a retry, with 1 it leaves 0 and the game is over.
  if (!game.started(kTimeOverCountdown)) {
    game.countdown(kTimeOverCountdown).start(5.0f, 0);
    game.hero().countdowns[kDeathCountdown].start(1.5f, 0);
    return FrameRequest::None;
  }
  if (game.countdown(kTimeOverCountdown).running()) return FrameRequest::None;
  game.lives -= 1;
  return game.lives <= 0 ? FrameRequest::GameOver : FrameRequest::RetryLevel;
}

} // namespace

void updateCamera(GameState& game, float seconds) {
  const Hero& hero = game.hero();
  MovingFrame& camera = game.camera;
  const glm::vec3 target = hero.frame.position + glm::vec3(580, 990, 0);
  const float rate = hero.dying() ? 1.0f : 5.0f;
  // Closes a share of the gap each frame: rate 5 and 0.02 seconds cover a tenth of it. The cap at
  // 1 stops a long frame from carrying the camera past its target. While the hero is dying it
  // follows five times more slowly.
  camera.position += (target - camera.position) * std::min(1.0f, rate * seconds);
  const glm::vec3 eye = camera.position;
  camera.turnToward(camera.up, eye + glm::vec3(0, 10, 0));
  camera.turnToward(camera.forward, hero.frame.position + glm::vec3(110, 0, 0));
  camera.turnToward(camera.right, eye + glm::vec3(0, 0, 10));
}

void applyVisibilityWindow(GameState& game) {
  const Hero& hero = game.hero();
  auto inside = [&](int row, int column) {
    // The window is lopsided along the rows: with the hero in row 20 and column 20 it shows rows
    // 11 to 28 and columns 9 to 31.
    return hero.row - 10 < row && row < hero.row + 9 && hero.column - 12 < column && column < hero.column + 12;
  };
  for (auto& block : game.blocks) block->visible = inside(block->row, block->column);
  for (auto& item : game.bonusItems) item->visible = inside(item->row, item->column);
  for (auto& trap : game.electricTraps) trap->visible = inside(trap->row, trap->column);
  for (auto& trap : game.movingTraps) trap->visible = inside(trap->row, trap->column);
  for (auto& monster : game.monsters) monster->visible = inside(monster->row, monster->column);
  for (size_t i = 0; i < game.guns.size(); ++i) {
    const bool seen = inside(game.guns[i]->row, game.guns[i]->column);
    game.guns[i]->visible = seen;
    // A post shares its gun's index; the test covers a list of posts shorter than that of guns.
    if (i < game.gunPosts.size()) game.gunPosts[i]->visible = seen;
  }
}

int foodLeft(const GameState& game) {
  int food = 0;
  for (int row = 0; row < kMazeCells; ++row)
    for (int column = 0; column < kMazeCells; ++column) food += game.foodGrid[row][column] == 1;
  return food;
}

void awardExtraLife(GameState& game) {
  // Gives at most one life per call; a jump of 20000 points is paid out over two frames.
  if (game.score >= game.nextLifeScore + 10000) {
    game.nextLifeScore += 10000;
    game.lives += 1;
  }
}

void eatFood(GameState& game, WorldContext& context) {
  // Also guards the grid accesses below, since a cell outside the maze would index past the array.
  auto edible = [](int row, int column) { return 0 < row && row < kMazeCells && 0 < column && column < kMazeCells; };
  const Hero& hero = game.hero();
  if (edible(hero.row, hero.column)) {
    // The sound has to be decided before the cell is cleared.
    if (game.foodGrid[hero.row][hero.column] == 1) context.playSound("eat.wav");
    game.foodGrid[hero.row][hero.column] = 0;
  }
  // Monsters clear food silently, and what they eat counts toward finishing the level too.
  for (const auto& monster : game.monsters)
    if (edible(monster->row, monster->column)) game.foodGrid[monster->row][monster->column] = 0;
}

FrameRequest runPlayFrame(GameState& game, WorldContext& context, float elapsedSeconds) {
  const float t = std::min(elapsedSeconds, kMaxFrameSeconds);
  for (Countdown& countdown : game.countdowns) countdown.update(t);
  // Once time is over hero and foes stand still, while effects, camera and clock go on.
  if (!game.started(kTimeOverCountdown)) moveEverything(game, context, t);
  applyVisibilityWindow(game);

  game.keyRepeatGuard -= t;
  if (context.keys.escape && game.keyRepeatGuard <= 0) {
    // One guard serves both keys, so after either of them the other is ignored for 0.3 seconds as
    // well.
    game.keyRepeatGuard = kKeyGuardSeconds;
    if (game.lives > 0) return FrameRequest::OpenMainMenu;
    game.gameRunning = false;
    return FrameRequest::GameOver;
  }
  if (context.keys.restart && game.keyRepeatGuard <= 0) {
    // Guarded like Esc: a held S would otherwise reload the level every frame.
    game.keyRepeatGuard = kKeyGuardSeconds;
    return FrameRequest::RestartGame;
  }
  updateCamera(game, t);

  const Countdown& complete = game.countdown(kLevelComplete);
  // On the last level this ends the game before the level-end test further down can ask for
  // another level: it comes first in the frame and its limit of 0.3 is wider than 0.25.
  if (game.level >= game.lastLevel && game.started(kLevelComplete) && complete.remaining < 0.3f) {
    game.gameRunning = false;
    return FrameRequest::GameOver;
  }

  for (auto& item : game.bonusItems) item->update(t, game);
  advanceEffects(game, context, t);
  if (game.lives < 1) {
    game.gameRunning = false;
    // While the game-over countdown runs the frame carries on, so the scene keeps moving until it
    // ends.
    if (!game.countdown(kGameOverCountdown).running()) return FrameRequest::GameOver;
  }
  if (const FrameRequest request = runClock(game, t); request != FrameRequest::None) return request;
  // The shown score climbs by 200 points a second, 4 in a frame of 0.02 seconds, and never passes
  // the real one.
  game.shownScore = std::min(game.score, game.shownScore + t * 200);
  awardExtraLife(game);
  if (game.secondTick()) spawnBonusItems(game, context);
  updateActiveBonuses(game, t);
  game.clouds.advance(game.timeScale * t);
  respawnMonsters(game, context);
  updateMonsterProjectiles(game, context, t);
  updateHeroProjectiles(game, context, t);

  if (game.allFoodEaten) {
    // Starts the 4 second countdown once; LevelEnd follows when less than 0.25 is left, about 3.75
    // seconds later.
    if (!game.started(kLevelComplete)) {
      game.countdown(kLevelComplete).start(4.0f, 0);
      game.levelWon = true;
    }
    if (game.levelWon && complete.remaining >= 0 && complete.remaining < 0.25f) return FrameRequest::LevelEnd;
  }
  eatFood(game, context);
  updateTraps(game, context, t);
  // Read by the next frame's level-end test, as if the food were counted
  // while drawing.
  game.allFoodEaten = foodLeft(game) == 0;
  return FrameRequest::None;
}

} // namespace nibbla
