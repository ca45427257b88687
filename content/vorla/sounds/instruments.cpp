/*
 * Renders one note or drum hit per call into a new mono buffer. The pitched notes size it for the
 * hold or decay plus several time constants, then every sound is built sample by sample from
 * oscillators or noise, often filtered, and shaped by a falling amplitude curve. Oscillators and
 * filters carry state from one sample to the next, so they must be stepped once per sample, in
 * order. Hits that take a Noise draw from the caller's generator, so call order decides which
 * noise each gets.
 */
#include "instruments.h"

#include <algorithm>

namespace sounds {

Mono padNote(double midi, double seconds, double brightness) {
  const double release = 1.4;
  Mono out(samplesFor(seconds + 5.0 * release));
  const double hz = noteHz(midi);
  Oscillator oscs[3] = {Oscillator(0.0), Oscillator(0.33), Oscillator(0.71)};
  // The offsets are uneven on purpose of the sound: at 220 Hz the outer saws beat against the
  // middle one at 0.99 and 1.12 Hz, so the beats drift apart.
  const double detune[3] = {-0.0045, 0.0, 0.0051};
  Oscillator lfo(0.25);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    double v = 0.0;
    for (int k = 0; k < 3; ++k) v += oscs[k].saw(hz * (1.0 + detune[k]));
    // Stepped on every sample although only each 16th value is used; moving it into the branch
    // would slow the sweep 16 times.
    const double sweep = lfo.sine(0.15);
    // Cutoffs move slowly; recomputing them every 16 samples is inaudible.
    if (i % 16 == 0) filter.set(std::min(hz * 3.0 * brightness * (1.0 + 0.25 * sweep), 9000.0), 0.8);
    filter.process(v / 3.0);
    out[i] = static_cast<float>(filter.low * envelope(t, 0.7, seconds, release));
  }
  return out;
}

Mono electricPiano(double midi, double velocity) {
  const double tau = 1.1;
  Mono out(samplesFor(tau * 5.0));
  const double hz = noteHz(midi);
  Oscillator modulator, tine;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Velocity sets the modulation depth as well as the volume, so harder notes are brighter: 0.65
    // starts at 1.64 and mellows within a second or so.
    const double index = (0.6 + 1.6 * velocity) * std::exp(-t / 0.35);
    const double m = modulator.sine(hz);
    const double c = std::sin(2.0 * kPi * t * hz + index * m);
    // At 14 times the pitch, the tine stays below half of 44.1 kHz only up to about MIDI note 91.
    const double click = 0.15 * tine.sine(hz * 14.0) * std::exp(-t / 0.03);
    out[i] = static_cast<float>(velocity * (c + click) * pluck(t, 0.002, tau));
  }
  return out;
}

Mono bell(double midi, double tau, double ratio) {
  Mono out(samplesFor(tau * 5.0));
  const double hz = noteHz(midi);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The modulation fades faster than the volume, so the strike is rich and the tail nears a
    // plain sine. A ratio that is not whole keeps the overtones inharmonic.
    const double index = 2.2 * std::exp(-t / (tau * 0.4));
    const double v = std::sin(2.0 * kPi * hz * t + index * std::sin(2.0 * kPi * hz * ratio * t));
    out[i] = static_cast<float>(v * pluck(t, 0.001, tau));
  }
  return out;
}

Mono bassNote(double midi, double seconds, double cutoffPeak) {
  const double release = 0.05;
  Mono out(samplesFor(seconds + 6.0 * release));
  const double hz = noteHz(midi);
  Oscillator saw, sub;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // For 110 Hz and a peak of 2200 the cutoff falls from 2365 Hz towards 165 Hz, reaching about
    // 974 Hz after 90 ms.
    if (i % 16 == 0) filter.set(hz * 1.5 + cutoffPeak * std::exp(-t / 0.09), 1.4);
    filter.process(saw.saw(hz));
    // The sub sine bypasses the filter, so the low end holds while the saw closes down.
    const double v = 0.7 * filter.low + 0.6 * sub.sine(hz);
    out[i] = static_cast<float>(v * envelope(t, 0.004, seconds, release));
  }
  return out;
}

Mono softBass(double midi, double seconds) {
  const double release = 0.4;
  Mono out(samplesFor(seconds + 5.0 * release));
  const double hz = noteHz(midi);
  Oscillator osc, second;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double v = osc.sine(hz) + 0.25 * second.sine(hz * 2.0) * std::exp(-t / 0.3);
    out[i] = static_cast<float>(v * envelope(t, 0.03, seconds, release));
  }
  return out;
}

Mono leadNote(double midi, double seconds, double brightness) {
  const double release = 0.18;
  Mono out(samplesFor(seconds + 5.0 * release));
  const double hz = noteHz(midi);
  Oscillator a, b(0.4), vibrato;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // No vibrato before 0.25 s, full depth of 0.6% from 0.65 s on; short notes stay straight.
    const double depth = 0.006 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
    const double f = hz * (1.0 + depth * vibrato.sine(5.2));
    const double v = 0.5 * a.square(f * 0.998, 0.32) + 0.5 * b.saw(f * 1.003);
    // With 440 Hz and brightness 0.6 this runs from 2076 Hz down to 1020 Hz.
    if (i % 16 == 0) filter.set(hz * (1.5 + 4.0 * brightness * std::exp(-t / 0.25)) + 600.0 * brightness, 0.9);
    filter.process(v);
    out[i] = static_cast<float>(filter.low * envelope(t, 0.012, seconds, release));
  }
  return out;
}

Mono pluckNote(double midi, double tau, double brightness) {
  Mono out(samplesFor(tau * 5.0 + 0.01));
  const double hz = noteHz(midi);
  Oscillator osc;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Brightness 0.8 opens at 7.4 times the pitch and closes to the pitch itself, twice as fast as
    // the note decays.
    if (i % 16 == 0) filter.set(hz * (1.0 + 8.0 * brightness * std::exp(-t / (tau * 0.5))), 1.1);
    filter.process(osc.square(hz, 0.4));
    out[i] = static_cast<float>(filter.low * pluck(t, 0.002, tau));
  }
  return out;
}

Mono kick(double punch) {
  Mono out(samplesFor(0.45));
  Oscillator osc;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The pitch drop makes the thump: punch 1.0 starts at 158 Hz, 0.55 at 108.5 Hz, and both
    // settle at 48 Hz.
    const double hz = 48.0 + 110.0 * punch * std::exp(-t / 0.035);
    const double click = std::exp(-t / 0.003) * 0.3 * punch;
    out[i] = static_cast<float>((osc.sine(hz) + click) * pluck(t, 0.001, 0.13));
  }
  return out;
}

Mono snare(Noise& noise, double tone) {
  Mono out(samplesFor(0.35));
  Oscillator body;
  Svf filter;
  filter.set(3200.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    filter.process(noise.next());
    const double rattle = (filter.band + 0.4 * filter.high) * pluck(t, 0.001, 0.075);
    // Only the drum body scales with tone, so a low value leaves mostly rattle. Its pitch slides
    // from 185 to 155 Hz in 50 ms.
    const double drum = tone * body.sine(185.0 - 30.0 * std::min(1.0, t / 0.05)) * pluck(t, 0.001, 0.04);
    out[i] = static_cast<float>(rattle + drum);
  }
  return out;
}

Mono clap(Noise& noise) {
  Mono out(samplesFor(0.3));
  Svf filter;
  filter.set(1400.0, 1.2);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Three quick slaps and a tail, as hands never meet exactly once.
    double env = std::exp(-t / 0.06);
    // The 10 ms windows start 11 ms apart and never overlap, so at most one slap adds to the tail
    // at a time.
    for (double onset : {0.0, 0.011, 0.022})
      if (t >= onset && t < onset + 0.01) env += std::exp(-(t - onset) / 0.004);
    filter.process(noise.next());
    out[i] = static_cast<float>(2.5 * filter.band * env);
  }
  return out;
}

Mono hat(Noise& noise, double decay) {
  Mono out(samplesFor(decay * 6.0 + 0.01));
  Svf filter;
  filter.set(8500.0, 0.8);
  Oscillator metal[3];
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The three pitches share no simple ratio, which gives a metallic clang instead of a chord.
    const double ring = metal[0].square(3130.0) + metal[1].square(4410.0) + metal[2].square(5870.0);
    filter.process(0.7 * noise.next() + 0.1 * ring);
    out[i] = static_cast<float>(filter.high * pluck(t, 0.0008, decay));
  }
  return out;
}

Mono shaker(Noise& noise) {
  Mono out(samplesFor(0.12));
  Svf filter;
  filter.set(6500.0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    filter.process(noise.next());
    // The decay already runs during the 12 ms rise, so the peak is about 0.67, not 1.
    const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.03);
    out[i] = static_cast<float>(filter.band * env);
  }
  return out;
}

} // namespace sounds
