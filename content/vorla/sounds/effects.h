#pragma once
#include <string>
#include <vector>

#include "content/common/synth.h"

namespace sounds {

struct Effect {
  std::string name;  // the file name without ".wav"
  Stereo sound;
};

// Every sound effect of the game, mastered to its peak level. Snd_SlotMid
// and Snd_FireLoop loop seamlessly.
std::vector<Effect> renderEffects();

} // namespace sounds
