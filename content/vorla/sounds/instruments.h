#pragma once
// Single notes and drum hits, each rendered as a mono signal that starts at
// its onset and includes its own release.
#include <vector>

#include "content/common/synth.h"

namespace sounds {

using Mono = std::vector<float>;

// Warm detuned saw pad; `brightness` scales the filter cutoff.
Mono padNote(double midi, double seconds, double brightness);
// FM electric piano: soft bell-like attack, warm body.
Mono electricPiano(double midi, double velocity);
// FM bell / glockenspiel; `tau` is the decay time constant.
Mono bell(double midi, double tau, double ratio = 3.5);
// Saw and sub bass with a filter envelope from `cutoffPeak` Hz.
Mono bassNote(double midi, double seconds, double cutoffPeak);
// Round sine bass for the calm loop.
Mono softBass(double midi, double seconds);
// Detuned pulse lead with delayed vibrato.
Mono leadNote(double midi, double seconds, double brightness);
// Short square pluck for arpeggios.
Mono pluckNote(double midi, double tau, double brightness);

Mono kick(double punch);
Mono snare(Noise& noise, double tone);
Mono clap(Noise& noise);
Mono hat(Noise& noise, double decay);
Mono shaker(Noise& noise);

} // namespace sounds
