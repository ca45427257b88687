// Level loading, in the order the files are read: the block file, the wall
// layer (blocks, guns, floor), then the object layer (monsters, traps, the
// hero's start), and the food.
#include "nibbla/world/level_loader.h"

#include <cstdio>
#include <glm/gtc/constants.hpp>

#include "nibbla/world/property_file.h"

namespace nibbla {
namespace {

// These codes do not overlap the wall layer's 1..98 and 601..610, so both layers can read the same
// file grid and a cell yields at most one object.
constexpr int kHeroStart = 99;
constexpr int kFirstMonsterCode = 101, kLastMonsterCode = 199;
constexpr int kShortTrap = 501, kLongTrap = 502, kTrapAlongColumns = 503, kTrapAlongRows = 504;

// Unlike the block file, the level file is required, so failing to read it is an error that ends
// the load.
std::string readLevelText(const std::filesystem::path& path, const std::string& name) {
  auto text = readTextFile(path);
  if (!text) throw LevelFileError(name + ": cannot be read");
  return std::move(*text);
}

// A block file that cannot be read gives no descriptions and the default
// floor and sky, as an empty file would.
LevelScene readScene(const std::filesystem::path& path, const std::string& name) {
  const auto text = readTextFile(path);
  return text ? readBlockFile(PropertyFile::parse(*text, name)) : LevelScene{};
}

// Reads game.scene, which must be filled first, and rewrites wallGrid in place: what remains in it
// afterwards are the codes of cells that really got a block or a gun.
void buildWallLayer(GameState& game, WorldContext& context) {
  for (int row = 0; row < kMazeCells; ++row) {
    for (int column = 0; column < kMazeCells; ++column) {
      int& code = game.wallGrid[row][column];
      const glm::vec3 centre = cellCentre({row, column});
      // The last test keeps code - 1 inside the list. With three descriptions, code 3 uses
      // blocks[2] and code 4 falls through to open floor.
      if (code >= 1 && code <= 98 && code <= static_cast<int>(game.scene.blocks.size())) {
        const BlockDesc& desc = game.scene.blocks[code - 1];
        auto block = std::make_unique<Block>();
        block->bind(desc.model, context.meshes, context.device);
        block->scale = desc.scale;
        block->frame.position = centre + desc.pos;
        // The default rotation has no axis; turning about it would spoil the frame.
        const glm::vec3 axis(desc.rotate);
        if (desc.rotate.w != 0.0f && glm::dot(axis, axis) > 0.0f) block->frame.rotate(glm::normalize(axis), desc.rotate.w);
        block->row = row;
        block->column = column;
        block->hitPoints = 100;
        game.blocks.push_back(std::move(block));
      } else if (code >= kFirstGunCode && code <= kLastGunCode) {
        auto gun = std::make_unique<Gun>();
        // Codes 601..610 become 1..10 here.
        gun->create(context.models, "gun1.mdl", centre + glm::vec3(0, -20, 0), code - 600, game.level);
        auto post = std::make_unique<MdlModel>();
        post->create(context.models, "gun_post1.mdl", centre + glm::vec3(0, -15, 0));
        // A gun and its post are pushed together, so equal indices in the two lists belong to the
        // same cell.
        game.guns.push_back(std::move(gun));
        game.gunPosts.push_back(std::move(post));
      } else {
        // Open floor, and block codes without a description: a level whose
        // block file lacks one stays playable instead of holding a hole.
        code = kOpen;
      }
    }
  }
  game.floor = std::make_unique<XMeshObject>();
  game.floor->bind(game.scene.floorModel, context.meshes, context.device);
  game.floor->scale = {8.63f, 1.0f, 9.5f};
  game.floor->frame.position = {845, -30, 825};
}

void buildObjectLayer(GameState& game, WorldContext& context) {
  const auto& descs = game.scene.monsters;
  for (int row = 0; row < kMazeCells; ++row) {
    for (int column = 0; column < kMazeCells; ++column) {
      const int code = game.objectGrid[row][column];
      const glm::vec3 centre = cellCentre({row, column});
      // Code 101 uses descs[0]. A code beyond the last description places nothing, and the cell is
      // already open floor in wallGrid.
      if (code >= kFirstMonsterCode && code <= kLastMonsterCode && code - kFirstMonsterCode < int(descs.size())) {
        const MonsterDesc& desc = descs[code - kFirstMonsterCode];
        auto monster = std::make_unique<Monster>();
        // The monster joins the list before create runs, so create, which receives the game, finds
        // it there already. If create throws, loadLevel's handler clears the list again.
        game.monsters.push_back(std::move(monster));
        Monster& created = *game.monsters.back();
        created.create(context.models, desc.model, {centre.x, desc.pos.y, centre.z}, game, context);
        created.personality = context.randomIn(1, 5);
        created.sightRange = desc.sightRange;
        // One spawn point is added per monster, in the same order as game.monsters.
        game.spawnPoints.push_back({row, column});
      } else if (code == kShortTrap || code == kLongTrap) {
        auto trap = std::make_unique<ElectricTrap>();
        trap->bind("electrictrap.x", context.meshes, context.device);
        trap->scale = {1.5f, 2.0f, 1.5f};
        trap->frame.position = centre;
        trap->setCycle(code == kShortTrap ? 3.0f : 6.0f, context);
        game.electricTraps.push_back(std::move(trap));
      } else if (code == kTrapAlongColumns || code == kTrapAlongRows) {
        auto trap = std::make_unique<MovingTrap>();
        trap->bind("electrictrap.x", context.meshes, context.device);
        trap->scale = {1.5f, 2.0f, 1.5f};
        trap->frame.position = centre;
        // Columns run along z and rows along x, as in cellCentre, hence the axis chosen for each
        // code.
        trap->setVelocity(code == kTrapAlongColumns ? glm::vec3(0, 0, 100) : glm::vec3(100, 0, 0));
        const Cell cell = nearestCell(centre);
        trap->row = cell.row;
        trap->column = cell.column;
        game.movingTraps.push_back(std::move(trap));
      } else if (code == kHeroStart) {
        // The cell supplies only x and z; the height stays the one the hero already has. If the
        // code appears twice, the later cell wins.
        game.heroStart = {centre.x, game.hero().frame.position.y, centre.z};
      }
      // Monsters made after the start cell plan their first path toward it.
      game.hero().frame.position = game.heroStart;
    }
  }
  game.monsterCountAtLoad = static_cast<int>(game.monsters.size());
}

// Counts the loaded monsters per description by comparing model names. When two descriptions share
// a model, the first takes the whole count and the second stays at 0, because the search stops at
// the first match.
void countMonsterKinds(GameState& game) {
  game.liveCountsAtLoad.assign(game.scene.monsters.size(), 0);
  for (const auto& monster : game.monsters)
    for (size_t k = 0; k < game.scene.monsters.size(); ++k)
      if (game.scene.monsters[k].model == monster->modelName) {
        ++game.liveCountsAtLoad[k];
        break;
      }
}

} // namespace

std::string levelFileName(int level) {
  // The longest int takes 11 characters with its sign, so the name needs at most 22 plus the
  // terminator.
  char name[32];
  std::snprintf(name, sizeof name, "cfg/map%d.lev", level);
  return name;
}

std::string blockFileName(int level) {
  char name[40];
  std::snprintf(name, sizeof name, "cfg/map%d_block.lev", level);
  return name;
}

// Leaves the heroes, the scene and the grids alone; loadLevel drops the heroes itself and
// overwrites the rest.
void clearLevel(GameState& game) {
  game.monsters.clear();
  game.guns.clear();
  game.gunPosts.clear();
  game.bonusItems.clear();
  game.blocks.clear();
  game.floor.reset();
  game.electricTraps.clear();
  game.movingTraps.clear();
  game.heroProjectiles.clear();
  game.monsterProjectiles.clear();
  game.flashes.clear();
  game.explosions.clear();
  game.groundMarks.clear();
  game.births.clear();
  game.birthQueue.clear();
  game.menuMonsters.clear();
  game.spawnPoints.clear();
  game.monsterCountAtLoad = 0;
}

// The old objects and the hero go before the mesh and model caches they were built from are
// emptied. The steps that follow depend on each other: the hero must exist before the object layer
// moves it, and the scene must be read before either layer looks up a description.
void loadLevel(GameState& game, WorldContext& context, const std::filesystem::path& dataFolder, int level) {
  clearLevel(game);
  game.heroes.clear();
  context.meshes.releaseAll();
  context.models.clear();
  try {
    auto hero = std::make_unique<Hero>();
    hero->create(context.models, "pac.mdl", {70, 0, 140}, context.options.difficulty);
    game.heroes.push_back(std::move(hero));

    game.scene = readScene(dataFolder / blockFileName(level), blockFileName(level));
    const std::string levelName = levelFileName(level);
    const LevelGrid grid = parseLevelGrid(readLevelText(dataFolder / levelName, levelName), levelName);
    game.wallGrid = grid;
    buildWallLayer(game, context);
    // The object layer gets its own copy of the file's codes, since buildWallLayer has already
    // turned monster, trap and start codes in wallGrid into open floor.
    game.objectGrid = grid;
    buildObjectLayer(game, context);
    // The hero's position is final only now, after the object layer has applied the start cell.
    game.hero().updateCell();
    countMonsterKinds(game);
    // Food goes on every maze cell left open by the wall layer, including those with monsters,
    // traps or the hero's start. Gun cells keep their code and get none, and the slots from 25 to
    // 29 are set to 0.
    for (int row = 0; row < kGridSlots; ++row)
      for (int column = 0; column < kGridSlots; ++column)
        game.foodGrid[row][column] = insideMaze(row, column) && game.wallGrid[row][column] == kOpen ? 1 : 0;
  } catch (...) {
    // Whatever step failed, the half-built objects are removed before the error goes on to the
    // caller.
    clearLevel(game);
    game.heroes.clear();
    throw;
  }
}

} // namespace nibbla
