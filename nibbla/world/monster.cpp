// Monsters: start values by kind, level and difficulty; the flank target;
// walking, turning, biting, shooting; births and kills.
#include "nibbla/world/monster.h"

#include <algorithm>
#include <cmath>

#include "nibbla/world/flash_effects.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/projectile.h"
#include "nibbla/world/world_context.h"
#include "platform/nibbla/math_helpers.h"

namespace nibbla {
namespace {

using nibbla_platform::vec3Normalize;

constexpr float kBiteReach = 70.0f;      // closer than this the monster stops to bite
constexpr float kBiteHitReach = 90.0f;   // a bite lands within this
constexpr float kFlankStep = 260.0f;     // every 260 units of distance widen the flank by a cell
constexpr float kReplanPause = 0.02f;    // seconds between path searches at the least
constexpr float kShotSpeed = 500.0f;
constexpr float kShotStart = 50.0f;      // along the right axis, the monster's front
const glm::vec3 kUpTarget{0.001f, 1.0f, 0.001f};

// create() and killMonster() index by kind() - 1, so the position of a row in the table below is
// its kind number less one.
struct KindValues {
  const char* model;
  float speed;
  float damageFactor;
  bool shoots;
};
// A new row also needs the loop bound in kind() raised and a slot in game.killCounts, which
// killMonster() indexes by the same number.
constexpr KindValues kKinds[] = {
    {"monster1.mdl", 200, 1.0f, true},
    {"monster2.mdl", 240, 0.5f, false},
    {"monster3.mdl", 220, 0.5f, true},
    {"monster4.mdl", 210, 0.34f, false},
};

float squaredDistance(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Height is left out, so a waypoint at another height than the monster can still be reached.
float squaredGroundDistance(glm::vec3 a, glm::vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Fewer shots on later levels and for stronger players, but never none.
int shotChanceFor(int level, int difficulty) {
  // The result is the span of the draw in update(), which fires on 0, so a smaller value means
  // more frequent shots. Level 1 gives 49 * 20 / 100 = 9, cut to 10 (from 10.8) at difficulty 1
  // and to 7 (from 7.2) at difficulty 3. From level 46 on the division gives 0 or less; the floor
  // of 1 keeps the value apart from 0, which marks a monster that does not shoot.
  int chance = (50 - level) * 20 / 100;
  if (difficulty == 1) chance = static_cast<int>(static_cast<float>(chance) * 1.2f);
  if (difficulty == 3) chance = static_cast<int>(static_cast<float>(chance) * 0.8f);
  return std::max(chance, 1);
}

// The first open cell of the personality's scan: the outer loop runs from
// the far side of the hero toward its own row (or column), so the farthest
// offset wins and the hero's line is the last resort.
bool scanFlank(int personality, Cell hero, int e, const Grid& walls, Cell& found) {
  // The bounds test has to come first, because the scans run past the edge of the maze when the
  // hero stands near it. found is written only on success.
  const auto open = [&](int r, int c) {
    if (!insideMaze(r, c) || walls[r][c] != kOpen) return false;
    found = {r, c};
    return true;
  };
  switch (personality) {
  case 2: // rows above the hero
    // With the hero in row 10 and e = 2 the rows are tried in the order 8, 9, 10, each from the
    // lowest column up, so within a row the lowest open column wins.
    for (int r = hero.row - e; r <= hero.row; ++r)
      for (int c = hero.column - e; c <= hero.column + e; ++c)
        if (open(r, c)) return true;
    return false;
  case 3: // columns to the right
    for (int c = hero.column + e; c >= hero.column; --c)
      for (int r = hero.row - e; r <= hero.row + e; ++r)
        if (open(r, c)) return true;
    return false;
  case 4: // columns to the left
    for (int c = hero.column - e; c <= hero.column; ++c)
      for (int r = hero.row - e; r <= hero.row + e; ++r)
        if (open(r, c)) return true;
    return false;
  default: // 1: rows below
    for (int r = hero.row + e; r >= hero.row; --r)
      for (int c = hero.column - e; c <= hero.column + e; ++c)
        if (open(r, c)) return true;
    return false;
  }
}

} // namespace

// Needs modelName to be set. Callers must treat 0 apart before using the result less one as an
// index.
int Monster::kind() const {
  for (int k = 0; k < 4; ++k)
    if (modelName == kKinds[k].model) return k + 1;
  return 0;
}

// Rows run along x and columns along z. The offsets are signed, so row * kCellSize + offsetX gives
// back the x position.
void Monster::updateCell() {
  row = nearestIndex(frame.position.x);
  column = nearestIndex(frame.position.z);
  offsetX = frame.position.x - static_cast<float>(row) * kCellSize;
  offsetZ = frame.position.z - static_cast<float>(column) * kCellSize;
}

void Monster::create(MdlFileTable& files, const std::string& model, glm::vec3 position, GameState& game,
                     WorldContext& context) {
  MdlModel::create(files, model, position);
  modelName = model;
  const int k = kind();
  const int difficulty = context.options.difficulty;
  health = 100;
  damageFactor = k ? kKinds[k - 1].damageFactor : 1.0f;
  if (difficulty == 3) damageFactor *= 0.7f;
  biteDamage = 100;
  // The random spread is added before the difficulty factor and is scaled with it: monster2.mdl
  // with a draw of -5 at difficulty 3 gets 235 * 1.1 = 258.5.
  speed = (k ? kKinds[k - 1].speed : 180.0f) + static_cast<float>(context.randomIn(-5, 5));
  if (difficulty == 1) speed *= 0.9f;
  if (difficulty == 3) speed *= 1.1f;
  shotChance = (k == 0 || kKinds[k - 1].shoots) ? shotChanceFor(game.level, difficulty) : 0;
  // bear() overwrites personality and sightRange after this call; the plan made below depends on
  // neither.
  personality = 1;
  sightRange = 9999;
  clearState();
  run = true;
  biteReady = true;
  // Must be set before findPath(), which falls back to the waypoint's cell when the target is out
  // of reach. Starting on the waypoint also lets the first followPath() move straight on to the
  // next cell.
  waypoint = position;
  path.clear();
  // findPath() stores at most 101 cells, so later searches refill the vector without allocating.
  path.reserve(101);
  pathIndex = 0;
  flankTarget = {};
  timeSincePlan = 1.0f;
  setSequence("run2");
  updateCell();
  // The first plan aims at the hero's own cell; flank targets start with the first new plan in
  // update(). Without a hero the path stays empty and followPath() does nothing.
  if (game.hasHero()) findPath(nearestCell(game.hero().frame.position), game, context);
}

void Monster::chooseFlankTarget(const GameState& game) {
  const glm::vec3 heroPosition = game.hero().frame.position;
  const Cell hero = nearestCell(heroPosition);
  // At a distance of 600 this is 600 / 260, rounded down to 2 cells; below 260 it is 0 and the
  // monster heads straight for the hero.
  const int e = static_cast<int>(std::floor(glm::length(frame.position - heroPosition) / kFlankStep));
  if (e == 0) {
    flankTarget = hero;
    return;
  }
  Cell found;
  // The scan includes the hero's own cell, so it fails only when that cell is not open either; the
  // previous target then stays.
  if (scanFlank(personality, hero, e, game.wallGrid, found)) flankTarget = found;
}

// The path is stored target first, so walking it means counting pathIndex down. It stops at 1,
// where update() plans anew, one cell short of the target.
void Monster::followPath(float seconds) {
  if (path.empty()) return;
  const float reach = seconds * speed;
  // Closer than one frame's travel counts as arrived, and the monster is put exactly on the
  // waypoint so that it cannot overshoot and swing around it. At speed 200 and 0.016 seconds that
  // is 3.2 units.
  if (squaredGroundDistance(frame.position, waypoint) < reach * reach) {
    frame.position.x = waypoint.x;
    frame.position.z = waypoint.z;
    if (pathIndex > 1) --pathIndex;
  }
  // The empty path was turned away above, so the upper bound is at least 0, as clamp requires.
  pathIndex = std::clamp(pathIndex, 0, static_cast<int>(path.size()) - 1);
  const Cell next = path[static_cast<size_t>(pathIndex)];
  waypoint = {static_cast<float>(next.row) * kCellSize, waypoint.y, static_cast<float>(next.column) * kCellSize};
}

void Monster::update(float seconds, GameState& game, WorldContext& context) {
  Hero& hero = game.hero();
  const glm::vec3 heroPosition = hero.frame.position;
  // Assigned afresh every frame, so the idle state given further down for a dead hero has to be
  // set again each frame.
  idle = game.levelWon;

  if (game.secondTick() && shotChance != 0 && context.randomIn(0, shotChance) == 0) {
    const glm::vec3 ahead{frame.right.x, 0.0f, frame.right.z};
    game.monsterProjectiles.push_back(
        makeFireBall(frame.position + ahead * kShotStart, frame.right, kShotSpeed, context));
  }

  if (run && !dying && !dead && !idle && !painState) {
    timeSincePlan += seconds;
    // The cell is taken before this frame's move; the visibility window and eatFood() read it
    // later in the frame.
    updateCell();
    const float reach = seconds * speed;
    // A new search needs all three: the waypoint reached, the path walked down to its last step,
    // and the pause over. Without the pause a monster standing on its target would search every
    // frame.
    if (squaredGroundDistance(frame.position, waypoint) < reach * reach && pathIndex <= 1 &&
        timeSincePlan > kReplanPause) {
      timeSincePlan = 0;
      chooseFlankTarget(game);
      findPath(flankTarget, game, context);
    }
    // Runs after the search so that a new path already sets the waypoint for this frame's move.
    followPath(seconds);
    const glm::vec3 d = vec3Normalize({waypoint.x - frame.position.x, 0.0f, waypoint.z - frame.position.z});
    frame.position.x += seconds * d.x * speed;
    frame.position.z += seconds * d.z * speed;

    // Turn the front (the right axis) toward the heading by a step that
    // stays within 0.2 of the current front, the biggest of 15 tried.
    const glm::vec3 heading = vec3Normalize(d + glm::vec3(0.015f, 0.0f, 0.015f));
    // Kept when even the single step is 0.2 or longer, which takes a long frame. Otherwise the
    // loop picks the multiple: for a difference of length 2 and 0.016 seconds, k = 7 gives 0.224
    // and is refused, k = 6 gives 0.192 and is taken.
    glm::vec3 candidate = frame.right + (heading - frame.right) * seconds;
    for (int k = 15; k >= 1; --k) {
      const glm::vec3 tried = frame.right + (heading - frame.right) * seconds * static_cast<float>(k);
      if (glm::length(tried - frame.right) < 0.2f) {
        candidate = tried;
        break;
      }
    }
    frame.turnToward(frame.right, frame.position + candidate);
    frame.turnToward(frame.up, frame.position + kUpTarget);
    frame.turnToward(frame.right, frame.position + candidate);
  }

  const float heroDistance = squaredDistance(frame.position, heroPosition);
  if (!dying && !dead && !idle && !painState && heroDistance < kBiteReach * kBiteReach) {
    // Only the frame that enters the attack starts the countdown; restarting it on later frames
    // would keep it from ever running down.
    if (!attack) {
      countdowns[kAttackCountdown].start(2.0f, 0);
      biteReady = true;
    }
    clearState();
    attack = true;
  }
  if (!dying && !dead && !painState && heroDistance >= kBiteReach * kBiteReach && !run) {
    clearState();
    run = true;
  }

  if (attack) {
    frame.turnToward(frame.right, heroPosition);
    // The countdown starts at 2, so 1.999 keeps the bite from landing in the very frame the attack
    // begins.
    if (countdowns[kAttackCountdown].remaining < 1.999f && biteReady &&
        hero.countdowns[kReturnProtection].remaining == 0.0f && heroDistance < kBiteHitReach * kBiteHitReach) {
      // Used up before armour is looked at, so an armoured hero absorbs the bite and the monster
      // still has to get ready again.
      biteReady = false;
      if (!game.bonusActive(kArmour)) hurtHero(game, context, biteDamage);
    }
  }

  if (!dying && !dead && !painState && (hero.health < 1 || hero.dying())) {
    clearState();
    idle = true;
  }
  // While the attack lasts nothing here restarts the countdown, so after it has run out the
  // completed animation loops pace the bites.
  if (countdowns[kAttackCountdown].remaining == 0.0f && loopCompleted) biteReady = true;

  const auto show = [this](const char* name) {
    if (sequenceName() != name) setSequence(name);
  };
  if (run) show("run1");
  if (attack) show("hit1");
  if (idle) show("idle1");
  // Pain holds back walking and biting above and ends by itself when the sequence has completed a
  // loop.
  if (painState) {
    show("pain1");
    if (loopCompleted) {
      clearState();
      run = true;
    }
  }

  frame.turnToward(frame.up, frame.position + kUpTarget);
  MdlModel::update(seconds);
}

int countLiveMonsters(const GameState& game) {
  // A birth in state 3 is finished and any monster it made is already in game.monsters, so
  // counting it would count that monster twice.
  const auto unborn = std::count_if(game.birthQueue.begin(), game.birthQueue.end(),
                                    [](const Birth& birth) { return birth.state < 3; });
  return static_cast<int>(game.monsters.size() + static_cast<size_t>(unborn));
}

namespace {

// The glow is gone once the play frame has dropped it or it has died.
bool birthReady(const Birth& birth, const GameState& game) {
  // The glow is a plain pointer to a sprite owned by game.births, which may have destroyed it. It
  // is looked up by address first and dereferenced only if still listed.
  const bool glowListed = std::any_of(game.births.begin(), game.births.end(),
                                      [&](const auto& sprite) { return sprite.get() == birth.glow; });
  const bool glowDone = !glowListed || !birth.glow->alive;
  const bool groupDone = !birth.group || !birth.group->countdowns[1].running();
  return glowDone || groupDone;
}

// The first description, in order, with fewer live monsters than the level
// began with; -1 when none is short.
int missingDescription(const GameState& game) {
  const size_t count = std::min(game.scene.monsters.size(), game.liveCountsAtLoad.size());
  for (size_t k = 0; k < count; ++k) {
    const std::string& model = game.scene.monsters[k].model;
    // Only born monsters count here, not births under way. bear() adds its monster at once, so the
    // next birth in the same pass sees the new count.
    const auto live = std::count_if(game.monsters.begin(), game.monsters.end(),
                                    [&](const auto& m) { return m->modelName == model; });
    if (live < game.liveCountsAtLoad[k]) return static_cast<int>(k);
  }
  return -1;
}

void bear(Birth& birth, GameState& game, WorldContext& context) {
  // Set before the early return, so a birth that finds no monster missing still leaves the queue.
  birth.state = 3;
  const int k = missingDescription(game);
  if (k < 0) return;
  const MonsterDesc& desc = game.scene.monsters[static_cast<size_t>(k)];
  // The height comes from the description the spawn cell was made from.
  const Cell cell = truncatedCell(birth.position);
  // The grid stores 101 plus the description's index: 103 means description 2. Other values fall
  // outside the range and give height 0. The model may come from a different description than the
  // height.
  const int spawnDesc = gridAt(game.objectGrid, cell) - 101;
  const float y = spawnDesc >= 0 && spawnDesc < static_cast<int>(game.scene.monsters.size())
                      ? game.scene.monsters[static_cast<size_t>(spawnDesc)].pos.y
                      : 0.0f;
  auto monster = std::make_unique<Monster>();
  monster->create(context.models, desc.model, {birth.position.x, y, birth.position.z}, game, context);
  monster->personality = context.randomIn(1, 5);
  monster->sightRange = desc.sightRange;
  game.monsters.push_back(std::move(monster));
}

} // namespace

void respawnMonsters(GameState& game, WorldContext& context) {
  // The draw comes up about once in ten frames while monsters are missing. Births under way count
  // as live, so the queue cannot grow past the shortage.
  if (countLiveMonsters(game) < game.monsterCountAtLoad && context.randomIn(0, 10) == 1 &&
      !game.spawnPoints.empty()) {
    const int pick = context.randomIn(0, static_cast<int>(game.spawnPoints.size()));
    const Cell spawn = game.spawnPoints[static_cast<size_t>(pick)];
    Birth birth;
    birth.position = cellCentre(spawn, 20.0f);
    EffectContext effects = context.effects();
    birth.group = spawnBirthEffect(birth.position, game.births, effects);
    // Must directly follow spawnBirthEffect(), since it takes the last sprite in the list to be
    // this birth's glow.
    birth.glow = game.births.back().get();
    birth.state = 1;
    game.birthQueue.push_back(std::move(birth));
  }
  // A birth that becomes ready goes through states 2 and 3 in one pass; erasing waits until after
  // the loop, which holds references into the queue.
  for (Birth& birth : game.birthQueue) {
    if (birth.state < 2 && birthReady(birth, game)) birth.state = 2;
    if (birth.state == 2) bear(birth, game, context);
  }
  std::erase_if(game.birthQueue, [](const Birth& birth) { return birth.state == 3; });
}

void killMonster(GameState& game, WorldContext& context, size_t index) {
  // This reference dies with the erase below, so kind and position are read before it. Later
  // monsters move down one index, which a caller looping by index must allow for.
  const Monster& monster = *game.monsters[index];
  context.playSound("death2.wav");
  if (const int k = monster.kind()) game.killCounts[static_cast<size_t>(k - 1)] += 1;
  addBigExplosion(game, context, monster.frame.position);
  game.monsters.erase(game.monsters.begin() + static_cast<std::ptrdiff_t>(index));
  game.score += 50;
}

} // namespace nibbla
