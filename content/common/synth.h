#pragma once
// Building blocks for the synthesised sounds: oscillators, noise, filters,
// envelopes, a reverb and an echo, all in 44.1 kHz float samples (halved at
// the end for files at 22.05 kHz). Every
// random choice comes from a seeded generator, so output is byte-identical
// from run to run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/random.h"

namespace sounds {

inline constexpr double kRate = 44100.0;
inline constexpr double kPi = 3.14159265358979323846;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

struct Stereo {
  std::vector<float> left, right;

  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  // Adds a mono signal at `start`, equal-power panned (-1 left .. 1 right);
  // samples past the end are dropped.
  void mix(const std::vector<float>& mono, size_t start, double gain, double pan = 0.0);
  void mix(const Stereo& other, size_t start, double gain);
};

// Uniform noise in [-1, 1).
class Noise {
public:
  explicit Noise(uint64_t seed) : m_random(seed) {}
  float next() { return static_cast<float>(m_random.uniform() * 2.0 - 1.0); }
  double uniform() { return m_random.uniform(); }
  double range(double lo, double hi) { return lo + (hi - lo) * m_random.uniform(); }
  uint32_t below(uint32_t n) { return m_random.below(n); }

private:
  platform::Random m_random;
};

// Phase-accumulating oscillator with band-limited saw and square (polyBLEP).
class Oscillator {
public:
  explicit Oscillator(double phase = 0.0) : m_phase(phase) {}
  double sine(double hz) { return std::sin(2.0 * kPi * advance(hz)); }
  double triangle(double hz) {
    const double p = advance(hz);
    return 4.0 * std::abs(p - 0.5) - 1.0;
  }
  double saw(double hz);
  double square(double hz, double width = 0.5);

private:
  // Returns the phase before the step, in [0, 1).
  double advance(double hz);
  double m_phase;
  double m_step = 0.0;
};

// Zero-delay state-variable filter; stable at any cutoff.
class Svf {
public:
  void set(double cutoffHz, double q);
  void process(double in);
  double low = 0.0, band = 0.0, high = 0.0;

private:
  double m_g = 0.0, m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
  double m_ic1 = 0.0, m_ic2 = 0.0;
};

class OnePole {
public:
  void set(double cutoffHz) { m_a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate); }
  double lowpass(double in) { return m_y += m_a * (in - m_y); }
  double highpass(double in) { return in - lowpass(in); }

private:
  double m_a = 1.0, m_y = 0.0;
};

// Attack, then hold at 1 until `release` starts, then exponential fade.
double envelope(double t, double attack, double holdUntil, double release);
// Fast attack and exponential decay with time constant `tau`.
inline double pluck(double t, double attack, double tau) {
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// Stereo plate-like reverb (parallel combs into series allpasses).
void reverb(const Stereo& in, Stereo& out, double roomSize, double damping, double gain);
// Ping-pong echo with a darkening feedback path.
void pingPongEcho(const Stereo& in, Stereo& out, double delaySeconds, double feedback, double gain);

// Folds everything past `loopFrames` back onto the start, so a loop's tails
// (echo, reverb, long notes) continue across the seam, then trims to the loop.
void foldLoop(Stereo& sound, size_t loopFrames);

// For a steady texture rendered past `loopFrames`: blends the overrun into
// the start with an equal-power crossfade, then trims to the loop.
void crossfadeLoop(Stereo& sound, size_t loopFrames);

// Scales so the peak is at `peakDb` dBFS.
void normalizePeak(Stereo& sound, double peakDb);
double peakDb(const Stereo& sound);
double rmsDb(const Stereo& sound);
// Sets RMS to `rmsDb`, then rounds off peaks above `ceilingDb` smoothly.
void masterToLoudness(Stereo& sound, double rmsDb, double ceilingDb);
// Cuts the inaudible end of a one-shot sound, so it stops playing when it
// stops being heard.
void trimSilence(Stereo& sound, double thresholdDb);
// Short fades at both ends, against clicks on one-shot sounds.
void fadeEdges(Stereo& sound, double inSeconds, double outSeconds);

// Halves the sample rate (kRate to kRate / 2). A windowed-sinc low-pass at
// 10 kHz runs first, so nothing above the new Nyquist frequency folds back
// as aliasing. Call it last: the helpers above assume kRate.
Stereo downsampleByTwo(const Stereo& sound);

} // namespace sounds
