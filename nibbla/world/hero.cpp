// The hero's frame: steering along the lanes, shooting, pain, death and
// return, and picking up bonus items.
#include "nibbla/world/hero.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"
#include "nibbla/world/flash_effects.h"

namespace nibbla {
namespace {

// Compared with the squared distance in x and z, which saves a square root. An item at exactly 25
// units is not taken.
constexpr float kPickupRadiusSquared = 625.0f; // 25 units
constexpr float kFireBallSpeed = 700.0f;

// Lets callers ask for a sequence every frame without setting again the one already playing.
void setSequenceIfNew(MdlModel& model, std::string_view name) {
  if (model.sequenceName() != name) model.setSequence(name);
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

bool heroShielded(const GameState& game) {
  return game.started(kLevelComplete) || game.started(kTimeOverCountdown) || game.started(kGameOverCountdown) ||
         game.bonusActive(kArmour) || game.hero().protectedFromHits();
}

// Only records the hit: health may drop below zero here, and Hero::update later turns the pain
// flag into animation and, if due, death. It does not consult heroShielded itself.
void hurtHero(GameState& game, WorldContext& context, int damage) {
  Hero& hero = game.hero();
  hero.health -= damage;
  hero.pain = true;
  addBigExplosion(game, context, hero.frame.position);
}

void Hero::create(MdlFileTable& files, std::string_view model, glm::vec3 position, int difficulty) {
  MdlModel::create(files, model, position);
  health = 100;
  pain = false;
  // Difficulty 3 makes the hero a tenth faster: 290 x 1.1 = 319.
  baseSpeed = difficulty == 3 ? 319.0f : 290.0f;
  currentSpeed = baseSpeed;
  shotPeriod = 0.75f;
  updateCell();
}

// Offsets are signed distances from the centre of the nearest cell, negative toward lower rows or
// columns. Steering relies on that sign.
void Hero::updateCell() {
  const Cell cell = nearestCell(frame.position);
  row = cell.row;
  column = cell.column;
  offsetX = frame.position.x - row * kCellSize;
  offsetZ = frame.position.z - column * kCellSize;
}

void Hero::update(float seconds, GameState& game, WorldContext& context) {
  MdlModel::update(seconds);
  visible = countdowns[kDeathCountdown].remaining == 0.0f;
  if (game.levelWon) setSequenceIfNew(*this, "idle1");
  if (!game.levelWon && game.lives > 0 && controlling()) steer(seconds, game, context);
  if (pain) takePain(game, context);
  // Return after a death. Health stays below 1 while the death countdown runs, so this first holds
  // on the frame it reaches zero, when health is refilled and a brief protection starts. With no
  // lives left it never holds, and the hero stays down.
  if (game.lives > 0 && controlling() && health < 1) {
    health = 100;
    countdowns[kReturnProtection].start(0.2f, 0);
    setSequenceIfNew(*this, "idle1");
  }
  pickUpItems(game, context);
  frame.turnToward(frame.up, frame.position + glm::vec3(0, 10, 0));
}

void Hero::steer(float seconds, GameState& game, WorldContext& context) {
  // Must come first: the choice of direction and the pull toward the lane both use the cell and
  // offsets computed here.
  updateCell();
  const KeyState& keys = context.keys;
  if (keys.anyArrow() && context.options.soundOn && !context.sound.isBusy("walk.wav"))
    context.sound.play("walk.wav", false, context.options.quietEffectVolume());

  // One direction a frame, the first held of Left, Right, Up, Down. The
  // hero may always finish the half cell it is in; the next cell must be open.
  struct Direction {
    glm::vec3 travel;
    Cell next;
    // True while the hero is still short of the centre in the direction of travel. With offsetZ at
    // 3, moving left leads back to the centre and is allowed even against a wall; at 0 or below,
    // the next cell must be open.
    bool mayLeaveCentre;
    // Where the forward axis points, at right angles to travel, because the hero's main shot
    // leaves along frame.right.
    glm::vec3 facing;
  };
  std::optional<Direction> direction;
  if (keys.left) direction = Direction{{0, 0, -1}, {row, column - 1}, offsetZ > 0, {1, 0.001f, 0.001f}};
  else if (keys.right) direction = Direction{{0, 0, 1}, {row, column + 1}, offsetZ < 0, {-1, 0.001f, 0.001f}};
  else if (keys.up) direction = Direction{{-1, 0, 0}, {row - 1, column}, offsetX > 0, {0.001f, 0.001f, -1}};
  else if (keys.down) direction = Direction{{1, 0, 0}, {row + 1, column}, offsetX < 0, {0.001f, 0.001f, 1}};

  if (direction) {
    frame.turnToward(frame.up, frame.position + glm::vec3(0, 10, 0));
    frame.turnToward(frame.forward, frame.position + direction->facing);
    if (gridAt(game.wallGrid, direction->next) == kOpen || direction->mayLeaveCentre)
      frame.position += direction->travel * seconds * currentSpeed;

    // Pull toward the lane on the other axis. The pull aims at an offset of
    // +2 rather than 0, which keeps the hero just off the centre line.
    const bool alongZ = keys.left || keys.right;
    const float offset = alongZ ? offsetX : offsetZ;
    float& coordinate = alongZ ? frame.position.x : frame.position.z;
    // The pull grows with the distance: an offset of 12.7 in a 0.02 s frame gives 12 x 0.02 x 10 =
    // 2.4 units. Truncation makes it zero for offsets smaller than one unit.
    const float strength = std::fabs(std::trunc(offset)) * seconds * 10.0f;
    if (offset < 2) coordinate += strength;
    if (offset > 2) coordinate -= strength;
  }

  // A pain animation plays to its end before running or idling may replace it, though the hero can
  // move meanwhile.
  const bool inPain = sequenceName() == "pain1" && !loopCompleted;
  if (!inPain) setSequenceIfNew(*this, keys.anyArrow() ? "run1" : "idle1");

  if (countdowns[kShotCooldown].remaining == 0.0f && keys.fire) shoot(game, context);
}

void Hero::shoot(GameState& game, WorldContext& context) {
  // Flattened axes keep the starting points at the hero's own height; the flight directions use
  // the unflattened ones.
  const glm::vec3 right = flat(frame.right);
  const glm::vec3 forward = flat(frame.forward);
  const glm::vec3 at = frame.position;
  auto fire = [&](glm::vec3 from, glm::vec3 direction) {
    game.heroProjectiles.push_back(makeFireBall(from, direction, kFireBallSpeed, context));
  };
  fire(at + right, frame.right);
  if (game.bonusActive(kTwoBullets)) fire(at + right * 50.0f, frame.right);
  if (game.bonusActive(kFourSides)) {
    fire(at - right * 10.0f, -frame.right);
    fire(at - forward * 10.0f, frame.forward);
    fire(at + forward * 10.0f, -frame.forward);
  }
  if (context.options.soundOn) context.sound.play("rocket1.wav", false, context.options.quietEffectVolume());
  // The period is chosen at each shot, so picking up fast shot does not shorten a cooldown already
  // running.
  shotPeriod = game.bonusActive(kFastShot) ? 0.4f : 0.75f;
  countdowns[kShotCooldown].start(shotPeriod, 0);
}

void Hero::takePain(GameState& game, WorldContext& context) {
  setSequence("pain1");
  // A second hit in the frame of a death (two monsters biting at once)
  // must not cost a second life: only a hero still standing can die.
  if (health < 1 && !dying()) {
    // Times are zeroed, not erased, leaving the removal to updateActiveBonuses.
    for (ActiveBonus& bonus : game.activeBonuses) bonus.remaining = 0;
    // Tested before the decrement, so a value of 1 means the last life is being lost: the
    // game-over countdown starts and lives becomes 0.
    if (game.lives <= 1) game.countdown(kGameOverCountdown).start(3.0f, 0);
    game.lives -= 1;
    countdowns[kDeathCountdown].start(3.0f, 0);
    context.playSound("death1.wav");
  }
  // Cleared once per frame, so several hits in one frame share a single pain reaction although
  // each has taken its health.
  pain = false;
}

// The index advances only past items left lying, since an erase moves the next item into the
// current slot.
void Hero::pickUpItems(GameState& game, WorldContext& context) {
  auto& items = game.bonusItems;
  for (size_t i = 0; i < items.size();) {
    const glm::vec3 d = items[i]->frame.position - frame.position;
    if (d.x * d.x + d.z * d.z >= kPickupRadiusSquared) {
      ++i;
      continue;
    }
    context.playSound("take_bonus.wav");
    addPickupFlash(game, context, items[i]->frame.position);
    // Copied before the erase destroys the item, because applyPickup still needs the name.
    const std::string model = items[i]->fileName();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    applyPickup(game, context, model);
  }
}

} // namespace nibbla
