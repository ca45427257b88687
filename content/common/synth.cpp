/*
 * Generates and processes sound as float samples. Oscillators, filter and envelope yield one value
 * per call, mix places finished parts in a Stereo buffer, reverb and echo add their signal to an
 * output buffer, and the loop, level, trim and fade functions rework a buffer in place. Oscillator
 * and filter carry state between calls, so each voice needs its own, called once per sample in
 * order. Mixing and effects never lengthen a buffer; the caller sizes it for the tails.
 */
#include "content/common/synth.h"

#include <algorithm>
#include <array>

namespace sounds {

void Stereo::mix(const std::vector<float>& mono, size_t start, double gain, double pan) {
  // Equal-power panning: pan 0 leaves both sides at the plain gain, pan -1 gives 1.41 times the
  // gain on the left and 0 on the right. Samples that would land past the end are dropped.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  const auto gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
  const auto gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
  for (size_t i = 0; i < mono.size() && start + i < frames(); ++i) {
    left[start + i] += gl * mono[i];
    right[start + i] += gr * mono[i];
  }
}

void Stereo::mix(const Stereo& other, size_t start, double gain) {
  const auto g = static_cast<float>(gain);
  for (size_t i = 0; i < other.frames() && start + i < frames(); ++i) {
    left[start + i] += g * other.left[i];
    right[start + i] += g * other.right[i];
  }
}

double Oscillator::advance(double hz) {
  // Returns the phase from before the step and keeps the step, which the callers need for
  // smoothing edges.
  const double p = m_phase;
  m_step = hz / kRate;
  m_phase += m_step;
  m_phase -= std::floor(m_phase);
  return p;
}

namespace {

// Smooths the step of a discontinuity at phase 0 (polyBLEP residual).
double polyBlep(double t, double dt) {
  // t is the phase and dt its step per sample. Only the samples next to the edge are changed: the
  // residual rises from 0 to 1 just before the wrap and from -1 back to 0 after it.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

} // namespace

double Oscillator::saw(double hz) {
  const double p = advance(hz);
  return 2.0 * p - 1.0 - polyBlep(p, m_step);
}

double Oscillator::square(double hz, double width) {
  const double p = advance(hz);
  double v = p < width ? 1.0 : -1.0;
  v += polyBlep(p, m_step);
  // q is the phase counted from the falling edge, so the same residual serves there with the
  // opposite sign.
  double q = p - width;
  q -= std::floor(q);
  v -= polyBlep(q, m_step);
  // At width 0.25 the mean is -0.5, so the two levels become 1.5 and -0.5.
  return v - (2.0 * width - 1.0);  // a narrow pulse would otherwise carry DC
}

void Svf::set(double cutoffHz, double q) {
  // The clamp keeps the tangent away from its pole at kRate / 2. q must not be 0. The filter's
  // memory is left alone, so the cutoff can move between samples.
  m_g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
  m_k = 1.0 / q;
  m_a1 = 1.0 / (1.0 + m_g * (m_g + m_k));
  m_a2 = m_g * m_a1;
  m_a3 = m_g * m_a2;
}

// Solves the two integrators together with the factors from set; m_ic1 and m_ic2 carry their state
// to the next sample. The results stay in low, band and high until the next call.
void Svf::process(double in) {
  const double v3 = in - m_ic2;
  const double v1 = m_a1 * m_ic1 + m_a2 * v3;
  const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
  m_ic1 = 2.0 * v1 - m_ic1;
  m_ic2 = 2.0 * v2 - m_ic2;
  low = v2;
  band = v1;
  high = in - m_k * v1 - v2;
}

// Linear rise, then a decay to 37% over each `release` span, which must not be 0. If the hold ends
// during the attack, the rise goes on underneath the decay.
double envelope(double t, double attack, double holdUntil, double release) {
  if (t < 0.0) return 0.0;
  const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  if (t < holdUntil) return rise;
  return rise * std::exp(-(t - holdUntil) / release);
}

namespace {

class Comb {
public:
  explicit Comb(size_t length) : m_buffer(length, 0.0f) {}
  float process(float in, float feedback, float damp) {
    // Reading before writing makes the delay exactly the buffer's length. damp blends in the
    // previous stored value, so high frequencies fade sooner in the feedback.
    const float out = m_buffer[m_index];
    m_store = out * (1.0f - damp) + m_store * damp;
    m_buffer[m_index] = in + m_store * feedback;
    if (++m_index == m_buffer.size()) m_index = 0;
    return out;
  }

private:
  std::vector<float> m_buffer;
  size_t m_index = 0;
  float m_store = 0.0f;
};

class Allpass {
public:
  explicit Allpass(size_t length) : m_buffer(length, 0.0f) {}
  float process(float in) {
    const float delayed = m_buffer[m_index];
    // A single input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 on successive passes of
    // the buffer.
    m_buffer[m_index] = in + delayed * 0.5f;
    if (++m_index == m_buffer.size()) m_index = 0;
    return delayed - in;
  }

private:
  std::vector<float> m_buffer;
  size_t m_index = 0;
};

// Comb and allpass lengths that avoid common factors, in samples at 44.1 kHz;
// the right channel is offset for width.
constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllpasses = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;

float reverbChannel(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float in, float feedback, float damp) {
  float sum = 0.0f;
  for (Comb& c : combs) sum += c.process(in, feedback, damp);
  for (Allpass& a : allpasses) sum = a.process(sum);
  return sum;
}

} // namespace

void reverb(const Stereo& in, Stereo& out, double roomSize, double damping, double gain) {
  std::vector<Comb> combsL, combsR;
  std::vector<Allpass> allL, allR;
  for (size_t n : kCombs) {
    combsL.emplace_back(n);
    combsR.emplace_back(n + kStereoSpread);
  }
  for (size_t n : kAllpasses) {
    allL.emplace_back(n);
    allR.emplace_back(n + kStereoSpread);
  }
  // A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98; it must stay below 1 or the tail does
  // not die out.
  const auto feedback = static_cast<float>(roomSize * 0.28 + 0.7);
  const auto damp = static_cast<float>(damping * 0.4);
  const auto g = static_cast<float>(gain);
  // Stops with the shorter buffer, so `in` needs silence at its end for the tail to be heard.
  for (size_t i = 0; i < in.frames() && i < out.frames(); ++i) {
    const float mono = (in.left[i] + in.right[i]) * 0.015f;
    out.left[i] += g * reverbChannel(combsL, allL, mono, feedback, damp);
    out.right[i] += g * reverbChannel(combsR, allR, mono, feedback, damp);
  }
}

void pingPongEcho(const Stereo& in, Stereo& out, double delaySeconds, double feedback, double gain) {
  const size_t length = std::max<size_t>(1, samplesFor(delaySeconds));
  std::vector<float> bufL(length, 0.0f), bufR(length, 0.0f);
  OnePole toneL, toneR;
  toneL.set(3500.0);
  toneR.set(3500.0);
  size_t index = 0;
  for (size_t i = 0; i < in.frames() && i < out.frames(); ++i) {
    const float l = bufL[index], r = bufR[index];
    // Input enters the left line only and crosses over on each repeat: left after one delay, right
    // after two scaled by feedback, left after three scaled by its square, duller each time.
    bufL[index] = static_cast<float>(0.5 * (in.left[i] + in.right[i]) + feedback * toneR.lowpass(r));
    bufR[index] = static_cast<float>(feedback * toneL.lowpass(l));
    out.left[i] += static_cast<float>(gain * l);
    out.right[i] += static_cast<float>(gain * r);
    if (++index == length) index = 0;
  }
}

void foldLoop(Stereo& sound, size_t loopFrames) {
  // With loopFrames 100, frame 250 is added to frame 50. loopFrames must not be 0.
  for (size_t i = loopFrames; i < sound.frames(); ++i) {
    sound.left[i % loopFrames] += sound.left[i];
    sound.right[i % loopFrames] += sound.right[i];
  }
  sound.left.resize(loopFrames);
  sound.right.resize(loopFrames);
}

void crossfadeLoop(Stereo& sound, size_t loopFrames) {
  // Needs a sound of at least loopFrames frames, or the unsigned difference wraps.
  const size_t overlap = sound.frames() - loopFrames;
  for (size_t i = 0; i < overlap; ++i) {
    // The start fades from the material after the loop's end into its own, so the last frame runs
    // on into the first. Sine and cosine keep the summed power even.
    const double w = (i + 0.5) / overlap * kPi / 2.0;
    sound.left[i] = static_cast<float>(sound.left[i] * std::sin(w) + sound.left[loopFrames + i] * std::cos(w));
    sound.right[i] = static_cast<float>(sound.right[i] * std::sin(w) + sound.right[loopFrames + i] * std::cos(w));
  }
  sound.left.resize(loopFrames);
  sound.right.resize(loopFrames);
}

double peakDb(const Stereo& sound) {
  // The tiny start value gives silence -180 dB instead of the logarithm of 0.
  float peak = 1e-9f;
  for (size_t i = 0; i < sound.frames(); ++i)
    peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
  return 20.0 * std::log10(peak);
}

double rmsDb(const Stereo& sound) {
  double sum = 1e-18;
  for (size_t i = 0; i < sound.frames(); ++i)
    sum += double{sound.left[i]} * sound.left[i] + double{sound.right[i]} * sound.right[i];
  return 10.0 * std::log10(sum / (2.0 * std::max<size_t>(1, sound.frames())));
}

namespace {

void scale(Stereo& sound, double gain) {
  for (size_t i = 0; i < sound.frames(); ++i) {
    sound.left[i] = static_cast<float>(sound.left[i] * gain);
    sound.right[i] = static_cast<float>(sound.right[i] * gain);
  }
}

} // namespace

void normalizePeak(Stereo& sound, double target) { scale(sound, dbToGain(target - peakDb(sound))); }

void masterToLoudness(Stereo& sound, double targetRms, double ceilingDb) {
  // Loudness is set before limiting, so squashed peaks can leave the result below targetRms.
  scale(sound, dbToGain(targetRms - rmsDb(sound)));
  const double ceiling = dbToGain(ceilingDb);
  const double knee = ceiling * dbToGain(-4.0);
  auto limit = [&](float& x) {
    const double a = std::abs(x);
    if (a <= knee) return;
    // The curve leaves the knee at slope 1 and bends towards the ceiling: with ceiling 1 and knee
    // 0.63, a sample of 1.5 becomes about 0.99.
    const double y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    x = static_cast<float>(x < 0 ? -y : y);
  };
  for (size_t i = 0; i < sound.frames(); ++i) {
    limit(sound.left[i]);
    limit(sound.right[i]);
  }
}

void trimSilence(Stereo& sound, double thresholdDb) {
  const auto threshold = static_cast<float>(dbToGain(thresholdDb));
  // One channel at the threshold is enough to keep a frame, and a sound that is silent throughout
  // still keeps one frame.
  size_t end = sound.frames();
  while (end > 1 && std::abs(sound.left[end - 1]) < threshold && std::abs(sound.right[end - 1]) < threshold) --end;
  sound.left.resize(end);
  sound.right.resize(end);
}

void fadeEdges(Stereo& sound, double inSeconds, double outSeconds) {
  const size_t in = std::min(sound.frames(), samplesFor(inSeconds));
  const size_t out = std::min(sound.frames(), samplesFor(outSeconds));
  for (size_t i = 0; i < in; ++i) {
    // The outermost frames get gain 0. When both fades cover the same frame, their gains multiply.
    const auto g = static_cast<float>(double(i) / in);
    sound.left[i] *= g;
    sound.right[i] *= g;
  }
  for (size_t i = 0; i < out; ++i) {
    const auto g = static_cast<float>(double(i) / out);
    sound.left[sound.frames() - 1 - i] *= g;
    sound.right[sound.frames() - 1 - i] *= g;
  }
}

Stereo downsampleByTwo(const Stereo& sound) {
  // 63 taps of a Blackman-windowed sinc, normalised to unit gain at 0 Hz.
  constexpr int kHalf = 31;
  // The halved rate carries frequencies only up to kRate / 4, which is 11025 Hz at 44.1 kHz.
  // Anything above would fold back as false tones, so the cutoff lies a little lower.
  constexpr double kCutoff = 10000.0 / kRate;  // cycles per input sample
  std::vector<double> taps(2 * kHalf + 1);
  double sum = 0.0;
  for (int k = -kHalf; k <= kHalf; ++k) {
    const double sinc = k == 0 ? 2.0 * kCutoff : std::sin(2.0 * kPi * kCutoff * k) / (kPi * k);
    const double w = 0.42 + 0.5 * std::cos(kPi * k / kHalf) + 0.08 * std::cos(2.0 * kPi * k / kHalf);
    taps[static_cast<size_t>(k + kHalf)] = sinc * w;
    sum += sinc * w;
  }
  for (double& t : taps) t /= sum;

  // Rounds up: 5 frames give 3, centred on input frames 0, 2 and 4. Taps that reach past either
  // end count as silence.
  Stereo out((sound.frames() + 1) / 2);
  auto filtered = [&](const std::vector<float>& in, size_t centre) {
    double acc = 0.0;
    for (int k = -kHalf; k <= kHalf; ++k) {
      const long at = static_cast<long>(centre) + k;
      if (at >= 0 && at < static_cast<long>(in.size()))
        acc += taps[static_cast<size_t>(k + kHalf)] * in[static_cast<size_t>(at)];
    }
    return static_cast<float>(acc);
  };
  for (size_t i = 0; i < out.frames(); ++i) {
    out.left[i] = filtered(sound.left, 2 * i);
    out.right[i] = filtered(sound.right, 2 * i);
  }
  return out;
}

} // namespace sounds
