#pragma once
// What the play frame draws with besides the objects themselves: the shadow and food sprites, the HUD pictures, the font and
// the group draws of meshes placed many times and of the models. The game application rebuilds them whenever the device's resources are.
#include "nibbla/engine/bitmap_font.h"
#include "nibbla/engine/effect_sprite.h"
#include "nibbla/engine/mdl_draw.h"
#include "nibbla/engine/screen_picture.h"
#include "nibbla/engine/x_mesh_group.h"

namespace nibbla {

struct WorldResources {
  EffectSprite heroShadow, monsterShadow;
  EffectSprite food;
  ScreenPicture heart, bugs, clock;
  BitmapFont font;
  XMeshGroup meshGroup; // breakable blocks, then traps: each kind shares a mesh
  MdlGroup modelGroup;  // the hero, monsters, gun posts and guns, by skin
};

} // namespace nibbla
