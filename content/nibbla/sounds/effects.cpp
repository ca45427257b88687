#include "effects.h"

#include <algorithm>
#include <functional>

// Each effect is rendered at kRate from oscillators, filtered noise and
// envelopes, then halved to 22.05 kHz, folded to mono and mastered to a
// common RMS with a soft ceiling, so no effect jumps out of the mix.

namespace sounds {
namespace {

using Mono = std::vector<float>;

// Peaks stay below -1 dBFS with room for rounding.
constexpr double kCeilingDb = -1.5;

// A mono signal of `seconds`, filled sample by sample from f(t).
Mono render(double seconds, const std::function<double(double)>& f) {
  Mono out(samplesFor(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(i / kRate));
  return out;
}

Stereo centred(const Mono& mono) {
  Stereo out(mono.size());
  out.mix(mono, 0, 1.0);
  return out;
}

// Adds a small room around a dry sound, lengthening it by `tail` seconds.
Stereo inRoom(const Stereo& dry, double roomSize, double wet, double tail) {
  Stereo out(dry.frames() + samplesFor(tail));
  out.mix(dry, 0, 1.0);
  const Stereo source = out;
  reverb(source, out, roomSize, 0.5, wet);
  return out;
}

// Whether the silent end of a sound is cut off, or kept because the length
// sets a rhythm (footsteps played again as soon as they end).
enum class Ending { Trim, Keep };

// Cuts the silent end, fades the edges, halves the rate, folds to mono and
// sets the loudness.
Effect finish(std::string file, Stereo sound, double rmsDb, double fadeOut = 0.02, Ending ending = Ending::Trim) {
  if (ending == Ending::Trim) trimSilence(sound, -66.0);
  fadeEdges(sound, 0.001, fadeOut);
  Stereo half = downsampleByTwo(sound);
  for (size_t i = 0; i < half.frames(); ++i) half.left[i] = half.right[i] = 0.5f * (half.left[i] + half.right[i]);
  masterToLoudness(half, rmsDb, kCeilingDb);
  return {std::move(file), std::move(half)};
}

// A deep blast: a falling sub thump, a low rumble that rolls, and a short
// crack on top.
Stereo explodeBomb() {
  Noise noise(101);
  Svf body, crack;
  crack.set(3000.0, 0.7);
  Oscillator thump, thump2;
  OnePole roll;
  roll.set(8.0);
  const Mono dry = render(1.8, [&, i = 0](double t) mutable {
    if (i++ % 8 == 0) body.set(120.0 + 2200.0 * std::exp(-t / 0.09), 0.8);
    const double n = noise.next();
    body.process(n);
    crack.process(n);
    const double flutter = 0.6 + 2.4 * std::abs(roll.lowpass(noise.next()));
    const double rumble = body.low * (0.65 * std::exp(-t / 0.5) + 0.5 * std::exp(-t / 0.07)) * flutter;
    const double sub = (thump.sine(28.0 + 70.0 * std::exp(-t / 0.07)) +
                        0.4 * thump2.sine(55.0 + 40.0 * std::exp(-t / 0.1))) * pluck(t, 0.003, 0.35);
    const double hit = crack.high * std::exp(-t / 0.02);
    return 1.4 * rumble + 1.1 * sub + 0.5 * hit;
  });
  // The rumble is still audible when the render ends: fade it out.
  Stereo blast = centred(dry);
  fadeEdges(blast, 0.001, 0.5);
  return inRoom(blast, 0.7, 0.3, 0.4);
}

// One soft footstep: a low heel thud and a short scuff of grit.
Mono footstep(Noise& noise, double pitch, double scuffHz) {
  Oscillator heel;
  Svf scuff;
  scuff.set(scuffHz, 1.2);
  OnePole soften;
  soften.set(2500.0);
  return render(0.16, [&](double t) {
    scuff.process(noise.next());
    const double thud = heel.sine(pitch * (1.0 + 0.6 * std::exp(-t / 0.01))) * pluck(t, 0.004, 0.03);
    const double grit = soften.lowpass(scuff.band) * pluck(t - 0.006, 0.01, 0.035) * (t > 0.006);
    return 0.9 * thud + 1.6 * grit;
  });
}

// Half a second with two steps, silent at both ends: the game plays it again
// whenever it has finished while an arrow key is held, so the seam is silence.
Stereo walk() {
  Noise noise(103);
  Stereo out(samplesFor(0.5));
  out.mix(footstep(noise, 95.0, 900.0), samplesFor(0.02), 1.0, -0.1);
  out.mix(footstep(noise, 85.0, 1100.0), samplesFor(0.27), 0.9, 0.1);
  return out;
}

// A monster's last growl: a saw through two moving formants, falling in
// pitch with a gurgle, then a wet splat.
Stereo monsterDeath() {
  Noise noise(107);
  Oscillator voice, wobble;
  Svf formant1, formant2, splat;
  splat.set(700.0, 0.8);
  OnePole gurgle;
  gurgle.set(30.0);
  const Mono dry = render(0.95, [&, i = 0](double t) mutable {
    const double pitch = 150.0 * std::exp(-t / 0.5) + 45.0;
    const double rough = 1.0 + 0.25 * wobble.sine(23.0) + 3.0 * gurgle.lowpass(noise.next());
    if (i++ % 16 == 0) {
      formant1.set(650.0 - 300.0 * t, 4.0);
      formant2.set(1100.0 - 500.0 * t, 5.0);
    }
    const double source = voice.saw(pitch * rough);
    formant1.process(source);
    formant2.process(source);
    splat.process(noise.next());
    const double growl = (formant1.band + 0.7 * formant2.band) * envelope(t, 0.02, 0.6, 0.12);
    const double wet = splat.low * pluck(t - 0.55, 0.005, 0.08) * (t > 0.55);
    return growl + 1.2 * wet;
  });
  return inRoom(centred(dry), 0.5, 0.25, 0.3);
}

// The hero falls: four sad falling notes, the last one bending down.
Stereo heroDeath() {
  Stereo out(samplesFor(2.0));
  const double notes[] = {67, 66, 65, 64};
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    const double length = last ? 0.75 : 0.22;
    Oscillator tone, sub, vibrato;
    Svf filter;
    const double hz = noteHz(notes[k] - 12);
    // Rendered until the release has died away, so no note ends in a click.
    out.mix(render(length + 0.4,
                   [&, i = 0](double t) mutable {
                     const double bend = last ? std::pow(2.0, -std::max(0.0, t - 0.2) * 1.4) : 1.0;
                     const double f = hz * bend * (1.0 + 0.012 * vibrato.sine(6.0) * std::min(1.0, t / 0.15));
                     if (i++ % 16 == 0) filter.set(f * 5.0, 0.8);
                     filter.process(tone.square(f, 0.35));
                     return (filter.low + 0.4 * sub.triangle(f * 0.5)) * envelope(t, 0.01, length, 0.05);
                   }),
            samplesFor(0.27 * k), 0.5);
  }
  return inRoom(out, 0.5, 0.3, 0.3);
}

// A fire ball leaving: noise swept up then down through a band-pass, with a
// crackle of flame.
Stereo fireBallWhoosh() {
  Noise noise(109);
  Svf sweep;
  OnePole crackleShape;
  crackleShape.set(4000.0);
  const double length = 0.55;
  const Mono dry = render(length, [&, i = 0](double t) mutable {
    const double x = t / length;
    if (i++ % 8 == 0) sweep.set(500.0 + 2600.0 * std::sin(kPi * std::min(1.0, x * 1.3)) * (1.0 - 0.4 * x), 1.8);
    sweep.process(noise.next());
    const double env = std::min(1.0, t / 0.04) * std::pow(1.0 - x, 1.5);
    const double crackle = noise.uniform() < 0.012 ? noise.next() : 0.0;
    return 1.3 * sweep.band * env + 0.6 * crackleShape.lowpass(crackle) * env;
  });
  return inRoom(centred(dry), 0.3, 0.2, 0.15);
}

// A crisp, short menu click: a tick of bright noise on a small wooden knock.
Stereo click() {
  Noise noise(113);
  Svf tick;
  tick.set(3200.0, 1.5);
  Oscillator knock;
  return centred(render(0.06, [&](double t) {
    tick.process(noise.next());
    return 1.4 * tick.band * std::exp(-t / 0.003) + 0.6 * knock.sine(620.0) * pluck(t, 0.0005, 0.012);
  }));
}

// A bright FM bell tone.
Mono chime(double midi, double tau) {
  const double hz = noteHz(midi);
  Oscillator modulator;
  return render(tau * 9.0, [&](double t) {
    const double index = 1.8 * std::exp(-t / (tau * 0.3));
    return std::sin(2.0 * kPi * hz * t + index * modulator.sine(hz * 2.0)) * pluck(t, 0.002, tau);
  });
}

// Picking up a bonus: a quick rising major arpeggio of bells with sparkle.
Stereo takeBonus() {
  Stereo out(samplesFor(1.5));
  const double notes[] = {76, 80, 83, 88};
  for (int k = 0; k < 4; ++k) out.mix(chime(notes[k], k == 3 ? 0.14 : 0.07), samplesFor(0.055 * k), 0.4);
  return inRoom(out, 0.4, 0.25, 0.2);
}

// Eating food: two soft bites, each a muffled pop of noise with a small
// downward bloop.
Stereo eat() {
  Noise noise(127);
  Stereo out(samplesFor(0.2));
  for (int k = 0; k < 2; ++k) {
    Svf mouth;
    mouth.set(k == 0 ? 900.0 : 750.0, 1.5);
    Oscillator bloop;
    out.mix(render(0.08,
                   [&](double t) {
                     mouth.process(noise.next());
                     return 1.2 * mouth.band * pluck(t, 0.003, 0.015) +
                            0.5 * bloop.sine(420.0 - 1500.0 * t) * pluck(t, 0.002, 0.02);
                   }),
            samplesFor(0.09 * k), k == 0 ? 1.0 : 0.8);
  }
  return out;
}

} // namespace

std::vector<Effect> renderEffects() {
  std::vector<Effect> effects;
  effects.push_back(finish("explode_bomb.wav", explodeBomb(), -17.0, 0.2));
  effects.push_back(finish("walk.wav", walk(), -22.0, 0.02, Ending::Keep));
  effects.push_back(finish("death2.wav", monsterDeath(), -18.0, 0.1));
  effects.push_back(finish("death1.wav", heroDeath(), -18.0, 0.15));
  effects.push_back(finish("rocket1.wav", fireBallWhoosh(), -19.0));
  effects.push_back(finish("click.wav", click(), -20.0, 0.005));
  effects.push_back(finish("take_bonus.wav", takeBonus(), -19.0, 0.1));
  effects.push_back(finish("eat.wav", eat(), -20.0));
  return effects;
}

} // namespace sounds
