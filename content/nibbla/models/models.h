#pragma once
// The game's models, each built from rounded shapes with its skins.
#include <string>
#include <utility>
#include <vector>

#include "nibbla/engine/mdl_file.h"
#include "platform/common/image.h"

namespace models {

struct BuiltModel {
  std::string fileName; // e.g. "pac.mdl"
  nibbla::MdlData data;
  std::vector<std::pair<std::string, platform::Image>> skins; // image files named by the texture records
  bool texturesInCompanion = false;
};

BuiltModel buildPac();
BuiltModel buildMonster1();
BuiltModel buildMonster2();
BuiltModel buildMonster3();
BuiltModel buildMonster4();
BuiltModel buildGun();
BuiltModel buildGunPost();

// sin(2 pi (phase x cycles + shift)): the building block of looping motion.
float wave(float phase, float cycles = 1, float shift = 0);

} // namespace models
