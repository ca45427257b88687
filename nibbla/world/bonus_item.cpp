// Bonus items in the maze (spawning, growing, pickup effects) and the
// bonuses the hero carries.
#include "nibbla/world/bonus_item.h"

#include <algorithm>
#include <array>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"
#include "nibbla/world/flash_effects.h"

namespace nibbla {
namespace {

// One row per item that can drop, tried in table order against a single shared cell, with scale
// being the full size handed to BonusItem::place.
struct SpawnLine {
  const char* model;
  int base; // the chance is 1 in (items in the maze x 10 + base)
  float scale;
};
constexpr std::array<SpawnLine, 10> kSpawnTable{{
    {"fastshot.x", 30, 1.5f},
    {"2bullet.x", 30, 1.5f},
    {"4sides.x", 30, 1.5f},
    {"heart1.x", 100, 1.5f},
    {"bugs.x", 30, 0.35f},
    {"clock.x", 30, 1.5f},
    {"superspeed.x", 30, 1.5f},
    {"armour1.x", 30, 0.2f},
    {"glue.x", 30, 1.25f},
    {"momentomore.x", 30, 2.0f},
}};

// Models listed here become entries in activeBonuses; models missing here take effect at once in
// applyPickup. The match is on the exact file name, so spellings must agree with kSpawnTable.
struct CarriedBonus {
  const char* model;
  int kind;
  const char* icon;
  bool timed; // 10 s, and +10 s when picked up again; otherwise unlimited
};
constexpr std::array<CarriedBonus, 6> kCarried{{
    {"superspeed.x", kSuperSpeed, "superspeed.tga", true},
    {"armour1.x", kArmour, "armour.tga", true},
    {"glue.x", kGlue, "glue1.tga", true},
    {"fastshot.x", kFastShot, "fastshoot.tga", false},
    {"2bullet.x", kTwoBullets, "2bullet.tga", false},
    {"4sides.x", kFourSides, "4_sides.tga", false},
}};

// Indexes the grid directly, so the cell must lie inside it. Only solid walls are refused: an item
// may land on another kind of closed cell and stays invisible until that cell opens.
bool cellFreeForItem(const GameState& game, int row, int column) {
  if (game.wallGrid[row][column] == kSolidWall) return false;
  return std::none_of(game.bonusItems.begin(), game.bonusItems.end(),
                      [&](const auto& item) { return item->row == row && item->column == column; });
}

// Only zeroes the time. The entry stays in the list, and is still found by findActiveBonus, until
// updateActiveBonuses next runs.
void removeBonus(GameState& game, int kind) {
  const size_t index = game.findActiveBonus(kind);
  if (index != kNoBonus) game.activeBonuses[index].remaining = 0;
}

// Keeps one entry per kind by extending a timed bonus instead of adding another: armour with 4 s
// left goes to 14 s.
void carry(GameState& game, const CarriedBonus& bonus) {
  const size_t index = game.findActiveBonus(bonus.kind);
  if (index == kNoBonus) {
    addActiveBonus(game, bonus.kind, bonus.icon, bonus.timed ? 10.0f : kUnlimitedBonus);
  } else if (bonus.timed) {
    game.activeBonuses[index].remaining += 10.0f;
  }
  // Two bullets and four sides exclude each other, and the newest pickup wins.
  if (bonus.kind == kTwoBullets) removeBonus(game, kFourSides);
  if (bonus.kind == kFourSides) removeBonus(game, kTwoBullets);
}

} // namespace

void BonusItem::place(glm::vec3 position, float target) {
  frame.position = position;
  targetScale = glm::vec3(target);
  scale = targetScale * 0.1f;
  const Cell cell = truncatedCell(position);
  row = cell.row;
  column = cell.column;
}

void BonusItem::update(float seconds, const GameState& game) {
  frame.rotate({0, 1, 0}, 5.0f * seconds);
  visible = gridAt(game.wallGrid, row, column) == kOpen;
  // Growth is linear, half the target size per second, so going from 0.1 to 1.0 of it takes 1.8 s.
  // The min stops a long frame from overshooting.
  for (int axis = 0; axis < 3; ++axis)
    scale[axis] = std::min(targetScale[axis], scale[axis] + 0.5f * targetScale[axis] * seconds);
}

// Does not look for an existing entry of the kind; carry checks that before calling.
void addActiveBonus(GameState& game, int kind, const std::string& icon, float remaining) {
  game.activeBonuses.push_back({kind, icon, remaining});
}

void updateActiveBonuses(GameState& game, float seconds) {
  for (ActiveBonus& bonus : game.activeBonuses)
    if (bonus.remaining < kUnlimitedBonus) bonus.remaining = std::max(0.0f, bonus.remaining - seconds);
  // Expired bonuses leave here, as do those zeroed by removeBonus or by the hero's death.
  std::erase_if(game.activeBonuses, [](const ActiveBonus& bonus) { return bonus.remaining <= 0; });
}

void preloadBonusItems(XMeshTable& meshes, const nibbla_platform::Device& device) {
  for (const SpawnLine& line : kSpawnTable) meshes.bind(line.model, device);
}

// All lines share one random cell, and the first item placed makes it occupied for the rest, so a
// call adds at most one item.
void spawnBonusItems(GameState& game, WorldContext& context) {
  const int a = context.randomIn(1, 24);
  const int b = context.randomIn(1, 24);
  for (const SpawnLine& line : kSpawnTable) {
    const int items = static_cast<int>(game.bonusItems.size());
    // Items already lying about make new ones rarer: with three in the maze, a base of 30 gives 1
    // in 60 and the heart 1 in 130.
    if (context.randomIn(0, items * 10 + line.base) != 1 || !cellFreeForItem(game, a, b)) continue;
    auto item = std::make_unique<BonusItem>();
    item->bind(line.model, context.meshes, context.device);
    item->place(cellCentre({a, b}), line.scale);
    game.bonusItems.push_back(std::move(item));
  }
}

// Tries the carried bonuses first, then the immediate effects. A model known to neither does
// nothing.
void applyPickup(GameState& game, WorldContext& context, const std::string& model) {
  for (const CarriedBonus& bonus : kCarried)
    if (model == bonus.model) return carry(game, bonus);
  Hero& hero = game.hero();
  if (model == "heart1.x") {
    game.lives += 1;
  } else if (model == "health1.x") {
    hero.health = std::min(100, hero.health + 50);
  } else if (model == "bugs.x") {
    game.score += 500;
  } else if (model == "clock.x") {
    game.timeLeft += 30;
  } else if (model == "momentomore.x") {
    // The explosions need the monsters' positions, so they come before the clear, which destroys
    // the monsters and leaves pointers to them dangling.
    for (const auto& monster : game.monsters) addBigExplosion(game, context, monster->frame.position);
    game.monsters.clear();
  }
}

} // namespace nibbla
