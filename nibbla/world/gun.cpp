// Guns: set up facing their kind's corridor, fire on their countdown, and
// (kind 5) now and then swing to another open side.
#include "nibbla/world/gun.h"

#include <algorithm>
#include <cmath>

#include "nibbla/world/game_state.h"
#include "nibbla/world/projectile.h"
#include "nibbla/world/world_context.h"
#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

constexpr float kShotSpeed = 400.0f;
constexpr float kTurnRate = 2.0f; // radians per second
constexpr int kTurningKind = 5;

// Where kinds 1-4 point their barrel (the forward axis), from the gun.
const glm::vec3 kFacing[] = {{-10, 0.1f, 0.1f}, {0.1f, 0.1f, 10}, {10, 0.1f, 0.1f}, {0.1f, 0.1f, -10}};

// The sides a turning gun may face, in the order it considers them: up the
// rows, right, down, left. Each aim (the right axis) makes the barrel (the
// forward axis) face that side.
struct Side {
  Cell delta;
  glm::vec3 aim;
};
const Side kSides[] = {{{-1, 0}, {0, 0, 1}}, {{0, 1}, {1, 0, 0}}, {{1, 0}, {0, 0, -1}}, {{0, -1}, {-1, 0, 0}}};

float aimError(const Gun& gun) { return glm::length(gun.aim - gun.frame.right); }

} // namespace

void Gun::create(MdlFileTable& files, const std::string& model, glm::vec3 position, int gunKind, int level) {
  MdlModel::create(files, model, position);
  kind = gunKind;
  health = 100;
  row = nearestIndex(position.x);
  column = nearestIndex(position.z);
  if (kind >= 1 && kind <= 4) frame.turnToward(frame.forward, position + kFacing[kind - 1]);
  frame.turnToward(frame.up, position + glm::vec3(0.01f, 10, 0.01f));
  // Level 0 or below never happens in play; it must not divide by zero.
  firePeriod = 0.5f / std::sqrt(static_cast<float>(std::max(level, 1)));
  countdowns[kFireCountdown].start(firePeriod, 6);
  aim = frame.right;
}

void Gun::update(float seconds, GameState& game, WorldContext& context) {
  MdlModel::update(seconds);
  if (loopCompleted && sequenceName() != "idle1") setSequence("idle1");
  Countdown& fire = countdowns[kFireCountdown];
  if (aimError(*this) < kTurnRate * seconds && fire.remaining == 0.0f) {
    fire.start(firePeriod, 1);
    if (context.randomIn(0, 5) == 1) {
      shoot(game, context);
    } else if (kind == kTurningKind && context.randomIn(0, 5) == 1) {
      chooseAim(game, context);
    }
  }
  frame.turnToward(frame.up, frame.position + glm::vec3(0, 100, 0));
  turn(seconds);
}

void Gun::shoot(GameState& game, WorldContext& context) {
  setSequence("shoot1");
  const glm::vec3 muzzle = frame.position + glm::vec3(frame.forward.x, 1.6f, frame.forward.z) * 40.0f;
  game.monsterProjectiles.push_back(makeFireBall(muzzle, frame.forward, kShotSpeed, context));
}

void Gun::chooseAim(const GameState& game, WorldContext& context) {
  glm::vec3 open[4];
  int count = 0;
  for (const Side& side : kSides)
    if (gridAt(game.wallGrid, row + side.delta.row, column + side.delta.column) == kOpen) open[count++] = side.aim;
  if (count >= 2) aim = open[context.randomIn(0, count)];
}

void Gun::turn(float seconds) {
  const float step = kTurnRate * seconds;
  if (aimError(*this) < step) {
    frame.right = aim;
    return;
  }
  // rotate carries a vector toward d about d x (the vector), so the aim goes
  // first; about (right x aim) the gun would turn away and come to rest
  // facing backwards, never to fire again. The small offset picks a side
  // when the aim lies straight behind.
  const glm::vec3 axis = nibbla_platform::vec3Normalize(glm::cross(aim, frame.right + glm::vec3(0.01f, 0, 0.01f)));
  frame.rotate(axis, step);
  if (aimError(*this) < step) frame.right = aim;
}

size_t gunAt(const GameState& game, int row, int column) {
  const float x = static_cast<float>(row) * kCellSize, z = static_cast<float>(column) * kCellSize;
  for (size_t i = 0; i < game.guns.size(); ++i) {
    const glm::vec3& p = game.guns[i]->frame.position;
    if (p.x == x && p.z == z) return i;
  }
  return 9999;
}

} // namespace nibbla
