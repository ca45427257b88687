#include "nibbla/data_manifest.h"

#include <string>

#include "nibbla/audio/game_music.h"

namespace nibbla {
namespace {

// Frames base0.ext ... base(count-1).ext of an animated sequence.
void addSequence(std::vector<std::string>& files, const std::string& base, const std::string& extension, int count) {
  for (int i = 0; i < count; ++i) files.push_back("textures/" + base + std::to_string(i) + "." + extension);
}

std::vector<std::string> buildManifest() {
  std::vector<std::string> files = {
      "textures/intro.jpg",
  };

  // Meshes: maze blocks, the floor, the bonus items and the electric trap.
  for (const char* mesh : {"wall1", "wall2", "wall3", "wall4", "wall5", "wall6", "crate1", "floor1", "floor2",
                           "floor3", "floor4", "fastshot", "2bullet", "4sides", "heart1",
                           "health1", "bugs", "clock", "superspeed", "armour1", "glue", "momentomore", "electrictrap"})
    files.push_back(std::string("xfiles/") + mesh + ".x");
  // The textures those meshes name.
  for (const char* texture : {"wall_brick", "wall_cap", "wall_stone", "wall_metal", "wall_tech", "wall_tech_top", "floor_tile",
                              "wall_hedge", "wall_ice", "crate_wood", "floor_grass", "floor_stone", "floor_metal",
                              "item_red", "item_gold", "item_orange", "item_green", "item_cyan", "item_silver",
                              "item_white", "item_black", "clock_face", "glue_label", "shield_emblem", "medkit",
                              "trap_stripes"})
    files.push_back(std::string("textures/") + texture + ".jpg");

  // Effect frames: the preloaded ones first, then the other sequences.
  addSequence(files, "nm1", "jpg", 10);
  addSequence(files, "p1", "jpg", 10);
  addSequence(files, "smoka", "jpg", 13);
  files.push_back("textures/blow0010.jpg");
  addSequence(files, "born_effect", "jpg", 4);
  addSequence(files, "fx1_", "jpg", 9);
  addSequence(files, "e1_a", "jpg", 8);
  addSequence(files, "ea", "jpg", 10);
  addSequence(files, "me_", "jpg", 16);
  addSequence(files, "lightning1_", "jpg", 8);
  for (const char* single : {"carflr10.jpg", "carflr20.jpg", "fire_ball.tga", "sled1.tga", "shade.tga"})
    files.push_back(std::string("textures/") + single);

  // Models with their texture companion, sequence group and skins.
  for (const char* model : {"pac.mdl", "monster1.mdl", "monster2.mdl", "monster3.mdl", "monster4.mdl", "gun1.mdl",
                            "gun_post1.mdl", "gun_post1T.mdl", "gun_post101.mdl", "pac.bmp", "monster1.bmp",
                            "monster2.bmp", "monster3.bmp", "monster4.bmp", "gun1.bmp", "gun_post1.bmp",
                            "gun_post1_grille.tga"})
    files.push_back(std::string("model/") + model);

  // The authored levels and the scene lights.
  for (int level = 1; level <= 30; ++level) {
    std::string base = "cfg/map";
    base += std::to_string(level);
    files.push_back(base + ".lev");
    files.push_back(base + "_block.lev");
  }
  files.push_back("lights1.txt");

  for (const char* cloud : {"cloud1.jpg", "cloud2.jpg", "cloud3.jpg"}) files.push_back(std::string("textures/") + cloud);
  files.push_back("textures/font.tga");
  files.push_back("textures/font_size.dat");

  // Sound effects, then the HUD pictures, bonus icons and loading bar.
  for (const char* sound : {"explode_bomb.wav", "walk.wav", "death2.wav", "death1.wav", "rocket1.wav", "click.wav",
                            "take_bonus.wav", "eat.wav"})
    files.push_back(std::string("sound/") + sound);
  for (const char* picture : {"heart.tga", "bugs.tga", "clock.tga", "superspeed.tga", "armour.tga", "glue1.tga",
                              "fastshoot.tga", "2bullet.tga", "4_sides.tga", "progressbar.tga"})
    files.push_back(std::string("textures/") + picture);
  // The widget descriptions of the menus (the pictures they name are checked with them).
  for (const char* description : {"main_background", "main_background2", "help_background", "help_background2",
                                  "level_complete", "edit", "check_free", "check_full", "radio_free", "radio_full",
                                  "slider", "pimpochka", "arrow"})
    files.push_back(std::string("int/") + description + ".int");
  // The songs a level may play.
  for (int song = 1; song <= kSongCount; ++song) files.push_back("midi/" + std::to_string(song) + ".mid");
  return files;
}

} // namespace

const std::vector<std::string>& dataManifest() {
  static const std::vector<std::string> files = buildManifest();
  return files;
}

} // namespace nibbla
