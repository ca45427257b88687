#include "song.h"

namespace sounds {

// Long enough for the reverb and echo to die away below -60 dB.
constexpr double kTailSeconds = 8.0;

Song::Song(double bpm, int bars)
    : m_bpm(bpm), m_bars(bars), m_loopFrames(frameAt(bars * 4.0)),
      m_dry(m_loopFrames + samplesFor(kTailSeconds)), m_reverb(m_dry.frames()), m_echo(m_dry.frames()) {}

void Song::place(const Mono& voice, double beat, double gain, double pan, Sends sends) {
  const size_t at = frameAt(beat);
  m_dry.mix(voice, at, gain, pan);
  if (sends.reverb > 0.0) m_reverb.mix(voice, at, gain * sends.reverb, pan);
  if (sends.echo > 0.0) m_echo.mix(voice, at, gain * sends.echo, pan);
}

Stereo Song::finish(double roomSize, double damping, double reverbGain, double echoBeats, double echoFeedback,
                    double echoGain, double rmsDb) {
  Stereo mix = m_dry;
  // Echoes get reverb too, so they sit in the same room.
  pingPongEcho(m_echo, mix, seconds(echoBeats), echoFeedback, echoGain);
  Stereo wet = m_reverb;
  pingPongEcho(m_echo, wet, seconds(echoBeats), echoFeedback, echoGain * 0.5);
  reverb(wet, mix, roomSize, damping, reverbGain);
  foldLoop(mix, m_loopFrames);
  masterToLoudness(mix, rmsDb, -1.0);
  return mix;
}

} // namespace sounds
