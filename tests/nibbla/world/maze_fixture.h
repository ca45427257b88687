#pragma once
// A maze scene for drawing tests and the frame benchmark, built from rows
// of text the way a level is: '#' a code-1 wall (wall1.x), '2'..'4' code-1
// walls of the other wall meshes, 'b' a breakable block (code 2, wall2.x),
// '.' open floor with food, ' ' open floor without, 'H' the hero's cell,
// 'M' a monster (monster1..4.mdl in turn). Text row i is maze row i (world
// x = i x 70), character j is column j (world z = j x 70).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "nibbla/engine/lighting_setup.h"
#include "nibbla/engine/mdl_file_table.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/level_loader.h"
#include "nibbla/world/maze_batch.h"
#include "nibbla/world/world_draw.h"
#include "nibbla/world/world_resources.h"

namespace nibbla::test {

inline MediaFolders generatedData() { return {std::filesystem::path(GAMES_DATA_DIR) / "nibbla", {}}; }

struct MazeScene {
  explicit MazeScene(nibbla_platform::Device& device)
      : textures(generatedData()), meshes(generatedData()), models(generatedData().data / "model") {
    models.setTextureCache(&textures.models, &device);
  }

  void build(const std::vector<std::string>& rows, nibbla_platform::Device& device) {
    int monsterKind = 0;
    game.heroes.push_back(std::make_unique<Hero>());
    game.hero().MdlModel::create(models, "pac.mdl", {70, 0, 140});
    for (int row = 0; row < int(rows.size()) && row < kMazeCells; ++row)
      for (int column = 0; column < int(rows[row].size()) && column < kMazeCells; ++column) {
        const char c = rows[row][column];
        const glm::vec3 centre = cellCentre({row, column});
        if (c == '#' || c == 'b' || (c >= '2' && c <= '4')) {
          game.wallGrid[row][column] = c == 'b' ? 2 : 1;
          auto block = std::make_unique<Block>();
          block->bind(c == '#' ? "wall1.x" : c == 'b' ? "wall2.x" : std::string("wall") + c + ".x", meshes, device);
          block->frame.position = centre;
          block->row = row;
          block->column = column;
          game.blocks.push_back(std::move(block));
          continue;
        }
        game.foodGrid[row][column] = c == '.' ? 1 : 0;
        if (c == 'H') {
          game.hero().frame.position = centre;
          game.hero().row = row;
          game.hero().column = column;
        } else if (c == 'M') {
          auto monster = std::make_unique<Monster>();
          monster->MdlModel::create(models, "monster" + std::to_string(1 + monsterKind++ % 4) + ".mdl", centre);
          monster->setSequence("run");
          game.monsters.push_back(std::move(monster));
        }
      }
    game.floor = std::make_unique<XMeshObject>();
    game.floor->bind(game.scene.floorModel, meshes, device);
    game.floor->scale = {8.63f, 1.0f, 9.5f};
    game.floor->frame.position = {845, -30, 825};
    game.clouds.setup(game.scene.cloudTexture, {1050, 0, 1050}, 3000, -300, 3.5f, 0.01f, 0.02f, textures.effects,
                      device);
    game.timeLeft = 240;
    game.lives = 5;
    game.level = 1;
    setupWorldResources(resources, game, device, textures, generatedData());
    maze.build(game, device);
    lightScene(device);
  }

  // Loads a level of the generated data as the game does, with the level's
  // sky, the drawing resources and the batched walls.
  void load(int level, nibbla_platform::Device& device) {
    WorldContext context{device, textures, models, meshes, random, sound, {}, {}};
    game.level = level;
    loadLevel(game, context, generatedData().data, level);
    game.clouds.setup(game.scene.cloudTexture, {1050, 0, 1050}, 3000, -300, 3.5f, 0.01f, 0.02f, textures.effects,
                      device);
    game.timeLeft = 240;
    game.lives = 5;
    setupWorldResources(resources, game, device, textures, generatedData());
    maze.build(game, device);
    lightScene(device);
  }
  // The game's camera once it has settled behind the hero.
  void placeCamera() {
    const glm::vec3 hero = game.hero().frame.position;
    const glm::vec3 eye = hero + glm::vec3(580, 990, 0);
    MovingFrame& camera = game.camera;
    camera.reset();
    camera.position = eye;
    camera.turnToward(glm::vec3(camera.up), eye + glm::vec3(0, 10, 0));
    camera.turnToward(glm::vec3(camera.forward), hero + glm::vec3(110, 0, 0));
    camera.turnToward(glm::vec3(camera.right), eye + glm::vec3(0, 0, 10));
  }

  // A sun from above and behind the camera with a soft ambient, as a
  // level's light file gives.
  static void lightScene(nibbla_platform::Device& device) {
    using namespace nibbla_platform;
    device.setLight(0, initLight(LightType::Directional, -0.4f, -0.8f, 0.3f));
    device.lightEnable(0, true);
    device.setRenderState(RenderState::Ambient, 0xFF707070);
  }

  platform::Random random{1};
  SilentSound sound;
  TextureCaches textures;
  XMeshTable meshes;
  MdlFileTable models;
  GameState game;
  WorldResources resources;
  MazeBatch maze;
};

} // namespace nibbla::test
