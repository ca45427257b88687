#pragma once
#include <string>
#include <vector>

#include "content/common/synth.h"

namespace sounds {

struct Effect {
  std::string file;  // name in the sound folder, with ".wav"
  Stereo sound;      // at half of kRate, both channels equal
};

// Every nibbla sound effect, mastered to one loudness range.
std::vector<Effect> renderEffects();

} // namespace sounds
