#pragma once
#include "content/common/synth.h"

namespace sounds {

// Three seamless music loops of different moods.
Stereo calmLoop();     // 76 BPM, D major: pads, electric piano, bells, brushed beat
Stereo tenseLoop();    // 132 BPM, A minor: pulsing bass, four-on-the-floor, arpeggio, lead
Stereo brightLoop();   // 120 BPM, C major: bouncy bass, off-beat chords, melody, glockenspiel

} // namespace sounds
