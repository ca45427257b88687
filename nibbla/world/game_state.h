#pragma once
// The one record of a running maze game: level progress, lives and score,
// the twenty countdowns, the three grids and the object lists. Every rule of
// the world reads and writes it; the game application owns it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "nibbla/engine/countdown.h"
#include "nibbla/engine/effect_group.h"
#include "nibbla/engine/effect_recipes.h"
#include "nibbla/engine/mdl_model.h"
#include "nibbla/engine/moving_frame.h"
#include "nibbla/engine/scrolling_panel.h"
#include "nibbla/world/bonus_item.h"
#include "nibbla/world/gun.h"
#include "nibbla/world/hero.h"
#include "nibbla/world/level_files.h"
#include "nibbla/world/maze.h"
#include "nibbla/world/monster.h"
#include "nibbla/world/projectile.h"
#include "nibbla/world/traps.h"

namespace nibbla {

// The countdowns that carry a meaning (the others are spare).
enum CountdownIndex {
  kSecondTick = 1,
  kGameOverCountdown = 7,
  kTimeOverCountdown = 8,
  kEffectTick = 9,
  kLevelBanner = 10,
  kLevelComplete = 11,
  kSaveMessage = 12,
};
constexpr int kCountdownCount = 20;

enum class GameMode { Play = 0, Menu = 1 };

// Monsters waiting to be born: the glow plays, then (state 2) the monster
// is created and the entry is done (state 3).
struct Birth {
  std::unique_ptr<EffectGroup> group;
  EffectSprite* glow = nullptr; // owned by GameState::births
  glm::vec3 position{0.0f};
  int state = 0;
};

struct GameState {
  int level = 0;
  int lastLevel = 30;
  int lives = 0;
  float score = 0;
  float shownScore = 0;
  int nextLifeScore = 0;
  float timeLeft = 0;
  bool gameRunning = false;
  GameMode mode = GameMode::Play;
  int screen = 0;
  bool levelWon = false;
  bool allFoodEaten = false;
  float timeScale = 1.0f;
  float hudScaleX = 1.0f, hudScaleY = 1.0f;
  float keyRepeatGuard = 0;
  int cursorX = 500, cursorY = 375;
  bool leftWentDown = false, leftWentUp = false;
  std::array<Countdown, kCountdownCount> countdowns{};
  std::array<float, 4> killCounts{};

  Grid wallGrid{}, objectGrid{}, foodGrid{};
  LevelScene scene; // block and monster descriptions, floor and cloud of the level

  std::vector<std::unique_ptr<Hero>> heroes; // one hero
  std::vector<std::unique_ptr<Monster>> monsters;
  std::vector<std::unique_ptr<Gun>> guns;
  std::vector<std::unique_ptr<MdlModel>> gunPosts; // same index as guns
  std::vector<std::unique_ptr<BonusItem>> bonusItems;
  std::vector<ActiveBonus> activeBonuses;
  std::vector<std::unique_ptr<Block>> blocks;
  std::unique_ptr<XMeshObject> floor;
  std::vector<std::unique_ptr<ElectricTrap>> electricTraps;
  std::vector<std::unique_ptr<MovingTrap>> movingTraps;
  std::vector<std::unique_ptr<Projectile>> heroProjectiles;
  std::vector<std::unique_ptr<Projectile>> monsterProjectiles;
  SpriteList flashes;                                  // one-off explosions and flashes
  std::vector<std::unique_ptr<EffectGroup>> explosions; // debris bursts
  SpriteList groundMarks;
  SpriteList births;
  std::vector<Birth> birthQueue;
  std::vector<std::unique_ptr<MdlModel>> menuMonsters;

  // Where the hero starts; a level without a start cell keeps the previous one.
  glm::vec3 heroStart{0.0f};
  std::vector<Cell> spawnPoints;
  int monsterCountAtLoad = 0;
  std::vector<int> liveCountsAtLoad; // per monster description
  MovingFrame camera;
  std::string musicPath;
  ScrollingPanel clouds; // the sky below the maze, scrolled by the play frame

  Hero& hero() { return *heroes.front(); }
  const Hero& hero() const { return *heroes.front(); }
  bool hasHero() const { return !heroes.empty(); }
  Countdown& countdown(CountdownIndex index) { return countdowns[index]; }
  const Countdown& countdown(CountdownIndex index) const { return countdowns[index]; }
  // A countdown counts as started while its period is set (clearing zeroes it).
  bool started(CountdownIndex index) const { return countdowns[index].period != 0.0f; }
  // A second tick happens on the frame its countdown has just restarted.
  bool secondTick() const { return countdowns[kSecondTick].remaining == 1.0f; }
  bool effectTick() const { return countdowns[kEffectTick].remaining == countdowns[kEffectTick].period; }
  // Index of the active bonus of `kind`, or kNoBonus.
  size_t findActiveBonus(int kind) const;
  bool bonusActive(int kind) const { return findActiveBonus(kind) != kNoBonus; }
};

} // namespace nibbla
