#pragma once
// A small world to run the rules in without a display: a game record with a
// maze drawn as text, a null device, the generated models and textures, a
// seeded generator and a sound port that remembers what was played.
//
//   WorldFixture w;                       // hero "pac.mdl" on cell (1, 1)
//   w.setMaze({"#####",
//              "#...#",
//              "#.#b#",
//              "#####"});                 // everything outside is wall
//   Monster& m = w.addMonster("monster1.mdl", {1, 3});
//   m.update(1.0f / 60, w.game, w.context);
//
// Maze characters: '#' solid wall (1), '.' open floor (with food), 'b' a
// breakable block code (2), 'g' a gun code (601). Only the grids change:
// blocks and guns are objects made with addBlock / addGun.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

// Remembers every sound played, in order.
class RecordingSound final : public SoundPort {
public:
  void play(const std::string& name, bool, int) override { played.push_back(name); }
  bool isBusy(const std::string&) const override { return false; }
  void stopAll() override {}
  int count(std::string_view name) const {
    int n = 0;
    for (const std::string& p : played) n += p == name;
    return n;
  }
  std::vector<std::string> played;
};

struct WorldFixture {
  static std::string dataFolder() { return std::string(GAMES_DATA_DIR) + "/nibbla"; }

  explicit WorldFixture(uint64_t seed = 7) : random(seed) {
    game.level = 1;
    game.lives = 5;
    setMaze({});
    // The hero as its loader leaves it: the model at its start, full health.
    auto hero = std::make_unique<Hero>();
    hero->MdlModel::create(models, "pac.mdl", cellCentre({1, 1}));
    game.heroes.push_back(std::move(hero));
  }

  // Rows of the maze from row 0; cells not given are solid wall.
  void setMaze(std::initializer_list<std::string_view> rows) {
    for (auto& r : game.wallGrid) r.fill(kSolidWall);
    for (auto& r : game.foodGrid) r.fill(0);
    for (auto& r : game.objectGrid) r.fill(0);
    int row = 0;
    for (std::string_view text : rows) {
      for (int column = 0; column < static_cast<int>(text.size()) && column < kMazeCells; ++column) {
        const char c = text[static_cast<size_t>(column)];
        int code = kSolidWall;
        if (c == '.') code = kOpen;
        if (c == 'b') code = 2;
        if (c == 'g') code = kFirstGunCode;
        game.wallGrid[row][column] = code;
        game.foodGrid[row][column] = code == kOpen ? 1 : 0;
        game.objectGrid[row][column] = code;
      }
      if (++row == kMazeCells) break;
    }
  }

  Hero& hero() { return game.hero(); }
  void placeHero(glm::vec3 position) { hero().frame.position = position; }
  void placeHero(Cell cell) { placeHero(cellCentre(cell)); }

  Monster& addMonster(const std::string& model, Cell cell, int personality = 1) {
    auto monster = std::make_unique<Monster>();
    monster->create(models, model, cellCentre(cell), game, context);
    monster->personality = personality;
    game.monsters.push_back(std::move(monster));
    return *game.monsters.back();
  }

  // A gun and its post on the cell, as the level loader places them.
  Gun& addGun(Cell cell, int kind) {
    auto gun = std::make_unique<Gun>();
    gun->create(models, "gun1.mdl", cellCentre(cell, -20), kind, game.level);
    auto post = std::make_unique<MdlModel>();
    post->create(models, "gun_post1.mdl", cellCentre(cell, -15));
    game.guns.push_back(std::move(gun));
    game.gunPosts.push_back(std::move(post));
    game.wallGrid[cell.row][cell.column] = kFirstGunCode + kind - 1;
    return *game.guns.back();
  }

  // A breakable block (no mesh bound) on the cell, moved by `offset`.
  Block& addBlock(Cell cell, glm::vec3 offset = {}) {
    auto block = std::make_unique<Block>();
    block->frame.position = cellCentre(cell) + offset;
    block->row = cell.row;
    block->column = cell.column;
    game.blocks.push_back(std::move(block));
    if (game.wallGrid[cell.row][cell.column] <= kSolidWall) game.wallGrid[cell.row][cell.column] = 2;
    return *game.blocks.back();
  }

  // Starts an active bonus of `kind` with 10 s left.
  void activate(int kind) { game.activeBonuses.push_back({kind, "", 10.0f}); }

  nibbla_platform::Device device{false};
  TextureCaches textures{MediaFolders{dataFolder(), {}}};
  MdlFileTable models{dataFolder() + "/model"};
  XMeshTable meshes{MediaFolders{dataFolder(), {}}};
  platform::Random random;
  RecordingSound sound;
  WorldContext context{device, textures, models, meshes, random, sound, {}, {}};
  GameState game;
};

// States in which shots and traps must do the hero no harm, after one in
// which they must ("Exposed"): shared rows of the shot and trap tests.
struct ShieldCase {
  const char* name;
  void (*set)(WorldFixture&);
  bool harmless;
};
inline std::vector<ShieldCase> shieldCases() {
  return {
      {"Exposed", [](WorldFixture&) {}, false},
      {"Armour", [](WorldFixture& w) { w.activate(kArmour); }, true},
      {"ReturnProtection", [](WorldFixture& w) { w.hero().countdowns[kReturnProtection].start(0.2f, 0); }, true},
      {"Dying", [](WorldFixture& w) { w.hero().countdowns[kDeathCountdown].start(3.0f, 0); }, true},
      {"LevelComplete", [](WorldFixture& w) { w.game.countdown(kLevelComplete).start(4.0f, 0); }, true},
      {"TimeOver", [](WorldFixture& w) { w.game.countdown(kTimeOverCountdown).start(5.0f, 0); }, true},
      {"GameOver", [](WorldFixture& w) { w.game.countdown(kGameOverCountdown).start(3.0f, 0); }, true},
  };
}

} // namespace nibbla
