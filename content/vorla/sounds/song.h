#pragma once
// A loop under construction: notes are placed by beat onto a dry bus and
// two effect sends, then mixed, folded into a seamless loop and mastered.
#include "instruments.h"
#include "content/common/synth.h"

namespace sounds {

struct Sends {
  double reverb = 0.0;
  double echo = 0.0;
};

class Song {
public:
  Song(double bpm, int bars);

  double seconds(double beats) const { return beats * 60.0 / m_bpm; }
  size_t frameAt(double beat) const { return samplesFor(seconds(beat)); }
  int bars() const { return m_bars; }

  void place(const Mono& voice, double beat, double gain, double pan, Sends sends = {});

  // Mixes the buses, folds the tails over the seam, and masters to `rmsDb`.
  Stereo finish(double roomSize, double damping, double reverbGain, double echoBeats, double echoFeedback,
                double echoGain, double rmsDb);

private:
  double m_bpm;
  int m_bars;
  size_t m_loopFrames;
  Stereo m_dry, m_reverb, m_echo;
};

} // namespace sounds
