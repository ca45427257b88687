/*
 * Synthesises the game's sound effects in memory from oscillators, filtered noise, bells and a
 * brass voice. renderEffects walks a table of recipe functions; a typical recipe renders dry mono
 * layers with render, mixes them into a stereo buffer at sample offsets and passes the result
 * through inRoom. The two looping recipes close their own seam instead, and renderEffects then
 * levels each sound and trims and fades those that do not loop. Recipes share no state: one that
 * needs noise builds its own generator with a fixed seed. Within a recipe the layers draw from
 * that one generator in turn, so adding or reordering layers changes the random values the later
 * ones receive.
 */
#include "effects.h"

#include <algorithm>
#include <functional>

#include "instruments.h"

namespace sounds {
namespace {

// A mono signal of `seconds`, filled sample by sample from f(t).
Mono render(double seconds, const std::function<double(double)>& f) {
  Mono out(samplesFor(seconds));
  // Calls f exactly once per sample, in time order from t = 0. The lambdas rely on this, because
  // their oscillators, filters and sample counters move one step per call.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(i / kRate));
  return out;
}

Stereo centred(const Mono& mono, double pan = 0.0) {
  Stereo out(mono.size());
  out.mix(mono, 0, 1.0, pan);
  return out;
}

// Adds a room around a dry sound, lengthening it by `tail` seconds.
Stereo inRoom(const Stereo& dry, double roomSize, double wet, double tail) {
  // The extra length is silent until the reverb fills it; without it the decay would be cut off
  // where the dry sound ends.
  Stereo out(dry.frames() + samplesFor(tail));
  out.mix(dry, 0, 1.0);
  // The reverb reads from a separate copy, while out already holds the dry sound.
  Stereo source = out;
  reverb(source, out, roomSize, 0.5, wet);
  return out;
}

// Brass-like voice: detuned saws whose filter opens with the swell.
Mono brass(double midi, double seconds) {
  const double hz = noteHz(midi);
  Oscillator a, b(0.3), c(0.6), vibrato;
  Svf filter;
  // The buffer runs 0.4 s beyond the note length given to the envelope, so a fanfare needs that
  // much room after its last note starts to die away.
  return render(seconds + 0.4, [&, i = 0](double t) mutable {
    const double env = envelope(t, 0.03, seconds, 0.08);
    // Vibrato depth is zero for the first 0.2 s and grows to 0.4 % of the pitch by 0.5 s, so short
    // notes stay almost straight and held ones begin to waver.
    const double f = hz * (1.0 + 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * vibrato.sine(5.5));
    // The cutoff is recomputed on every 16th sample to save work, and the counter starts at 0 so
    // the filter is set before its first use. It opens from 1.2 times the note's frequency to
    // about 5.9 times at 0.06 s, then sinks towards 4.2 times.
    if (i++ % 16 == 0) filter.set(hz * (1.2 + 5.0 * std::min(1.0, t / 0.06) * (0.6 + 0.4 * std::exp(-t / 0.4))), 0.9);
    filter.process(a.saw(f) + b.saw(f * 1.004) + 0.6 * c.square(f * 0.996, 0.45));
    return filter.low * env;
  });
}

// Band-passed noise whose centre moves from `fromHz` to `toHz`.
Mono sweptNoise(Noise& noise, double seconds, double fromHz, double toHz, double q,
                const std::function<double(double)>& env) {
  Svf filter;
  return render(seconds, [&, i = 0](double t) mutable {
    // The centre moves by equal ratios in equal times, so the sweep sounds even: from 500 to 6000
    // Hz it passes about 1732 Hz at the halfway point. Both frequencies must be above zero.
    if (i++ % 8 == 0) filter.set(fromHz * std::pow(toHz / fromHz, t / seconds), q);
    filter.process(noise.next());
    return filter.band * env(t);
  });
}

// Low rumble and crack of an explosion, `size` scales its length.
Mono explosion(Noise& noise, double size) {
  // Only the slow decays and the total length follow `size`. The crack, the pitch drop and the
  // fast part of the rumble keep fixed times, so a small blast hits as sharply as a big one but
  // dies sooner: 0.45 gives 0.99 s, 1.0 gives 2.2 s.
  Svf body, crack;
  Oscillator thump;
  OnePole smooth;
  smooth.set(60.0);
  return render(2.2 * size, [&, i = 0](double t) mutable {
    // The cutoff falls from 4250 Hz towards 250 Hz, so the blast starts bright and darkens into
    // rumble.
    if (i++ % 8 == 0) body.set(250.0 + 4000.0 * std::exp(-t / (0.12 * size)), 0.7);
    // One noise value feeds both filters, so the crack and the rumble are parts of the same burst;
    // the flutter below draws a second value per sample.
    const double n = noise.next();
    body.process(n);
    crack.set(2500.0, 0.6);
    crack.process(n);
    const double rumble = body.low * (0.6 * std::exp(-t / (0.55 * size)) + 0.4 * std::exp(-t / 0.08));
    const double hit = crack.high * std::exp(-t / 0.025);
    // The thump drops from 90 Hz to 35 Hz, mostly within the first tenth of a second.
    const double sub = thump.sine(35.0 + 55.0 * std::exp(-t / 0.08)) * pluck(t, 0.002, 0.35 * size);
    // Slow random flutter makes the rumble roll instead of hiss.
    const double flutter = 0.7 + 0.6 * std::abs(smooth.lowpass(noise.next() * 4.0));
    return 1.6 * rumble * flutter + 0.5 * hit + 0.9 * sub;
  });
}

Stereo ball() {
  Noise noise(11);
  Oscillator body, glass1, glass2;
  OnePole tick;
  tick.set(3000.0);
  const Mono dry = render(0.3, [&](double t) {
    // The pitch falls from 600 Hz to 380 Hz with a 12 ms time constant, which gives the knock its
    // hard start.
    const double drop = body.sine(380.0 + 220.0 * std::exp(-t / 0.012)) * pluck(t, 0.001, 0.06);
    const double glassy = 0.35 * glass1.sine(1490.0) * pluck(t, 0.001, 0.045) +
                          0.18 * glass2.sine(2870.0) * pluck(t, 0.001, 0.025);
    const double click = 0.5 * tick.lowpass(noise.next()) * std::exp(-t / 0.003);
    return drop + glassy + click;
  });
  return inRoom(centred(dry), 0.3, 0.35, 0.25);
}

// Left dry, unlike most effects here: a tone with a weak octave above it and no room tail.
Stereo tinyBeep() {
  Oscillator a, b;
  return centred(render(0.12, [&](double t) {
    return (a.sine(1320.0) + 0.2 * b.sine(2640.0)) * envelope(t, 0.003, 0.06, 0.012);
  }));
}

Stereo menuPress() {
  Noise noise(13);
  Svf click;
  click.set(2600.0, 1.5);
  Oscillator tone, thump;
  const Mono dry = render(0.12, [&](double t) {
    click.process(noise.next());
    return 1.4 * click.band * std::exp(-t / 0.004) + 0.5 * tone.sine(920.0) * pluck(t, 0.001, 0.018) +
           0.6 * thump.sine(170.0) * pluck(t, 0.001, 0.025);
  });
  return inRoom(centred(dry), 0.2, 0.2, 0.1);
}

// Lays two bells, 30 ms and 90 ms late and on opposite sides, over the plain menu press, so any
// change to menuPress is heard here too. The press already carries its own small room before this
// one is added.
Stereo itemPress() {
  Stereo out(samplesFor(0.7));
  out.mix(menuPress().left, 0, 0.6);
  out.mix(menuPress().right, 0, 0.6);
  out.mix(bell(88, 0.12, 1.0), samplesFor(0.03), 0.45, -0.2);
  out.mix(bell(95, 0.18, 1.0), samplesFor(0.09), 0.45, 0.2);
  return inRoom(out, 0.4, 0.3, 0.3);
}

Stereo playerChange() {
  Stereo out(samplesFor(1.4));
  out.mix(bell(79, 0.45, 1.0), 0, 0.5, -0.25);
  out.mix(bell(86, 0.55, 1.0), samplesFor(0.12), 0.45, 0.25);
  out.mix(bell(91, 0.4, 2.0), samplesFor(0.12), 0.12, 0.25);
  return inRoom(out, 0.6, 0.5, 0.6);
}

// A fanfare: notes (start, length, midi) on brass, with a timpani hit and
// a cymbal swell under the last chord.
struct FanfareNote {
  // Times are in seconds from the start of the fanfare. Notes with the same start form a chord.
  double start, length;
  int midi;
};

// `finalAt` must equal the start of the last chord, since the drum and cymbal are placed there,
// and `seconds` should reach the end of the last brass note. For winner that is 1.5 + 1.3 + 0.4 =
// 3.2.
Stereo fanfare(const std::vector<FanfareNote>& notes, double finalAt, double seconds, uint64_t seed) {
  Noise noise(seed);
  // Room for the cymbal to ring out past the last note.
  Stereo out(samplesFor(seconds + 0.8));
  // The pan comes from the note number, so chord notes spread between -0.36 and 0.36: note 64
  // gives 1 - 3 = -2 and so -0.24, note 48 gives 6 - 3 = 3 and so 0.36. The low gain leaves
  // headroom for chords of up to five notes.
  for (const FanfareNote& n : notes)
    out.mix(brass(n.midi, n.length), samplesFor(n.start), 0.18, (n.midi % 7 - 3) * 0.12);
  Oscillator timpani;
  const Mono drum = render(1.2, [&](double t) {
    return timpani.sine(82.0 - 8.0 * std::min(1.0, t / 0.3)) * pluck(t, 0.003, 0.35);
  });
  out.mix(drum, samplesFor(finalAt), 0.5);
  Svf cymbal;
  cymbal.set(7000.0, 0.7);
  // This length ends the cymbal exactly at the end of the buffer, so `finalAt` has to stay below
  // seconds + 0.8.
  out.mix(render(seconds + 0.8 - finalAt, [&](double t) {
            cymbal.process(noise.next());
            return cymbal.high * pluck(t, 0.004, 0.4);
          }),
          samplesFor(finalAt), 0.22, 0.3);
  return inRoom(out, 0.75, 0.35, 1.0);
}

// Three short rising notes lead into a four-note chord at 0.42 s, the same time that is passed as
// `finalAt`.
Stereo begin() {
  return fanfare({{0.0, 0.1, 60},
                  {0.13, 0.1, 64},
                  {0.26, 0.1, 67},
                  {0.42, 1.0, 72},
                  {0.42, 1.0, 67},
                  {0.42, 1.0, 64},
                  {0.42, 1.0, 48}},
                 0.42, 1.9, 17);
}

Stereo winner() {
  return fanfare({{0.0, 0.11, 67},
                  {0.14, 0.11, 67},
                  {0.28, 0.11, 67},
                  {0.42, 0.45, 72},
                  {0.42, 0.45, 64},
                  {0.9, 0.18, 71},
                  {1.1, 0.18, 72},
                  {1.3, 0.18, 74},
                  {1.5, 1.3, 76},
                  {1.5, 1.3, 72},
                  {1.5, 1.3, 67},
                  {1.5, 1.3, 60},
                  {1.5, 1.3, 48}},
                 1.5, 3.2, 19);
}

Stereo turn() {
  Stereo out(samplesFor(1.0));
  const int notes[] = {84, 88, 91, 96};
  // Four bells 70 ms apart step across the stereo field at -0.45, -0.15, 0.15 and 0.45.
  for (int k = 0; k < 4; ++k) out.mix(bell(notes[k], 0.25), samplesFor(k * 0.07), 0.3, -0.45 + 0.3 * k);
  return inRoom(out, 0.6, 0.45, 0.4);
}

Stereo slotMid() {
  // Twelve ticks per 0.48 s turn of the reel, with a bleep on every third;
  // rendered with its tail folded back so the loop has no seam.
  const double loop = 0.48;
  Noise noise(23);
  // The extra 0.5 s catches the tails of the last ticks and of the reverb, which foldLoop later
  // adds back to the start.
  Stereo out(samplesFor(loop + 0.5));
  for (int k = 0; k < 12; ++k) {
    Svf filter;
    filter.set(k % 2 ? 3600.0 : 2900.0, 4.0);
    const Mono tick = render(0.03, [&](double t) {
      filter.process(noise.next());
      return filter.band * std::exp(-t / 0.004);
    });
    // Ticks fall every 0.04 s and alternate in both pitch and side.
    out.mix(tick, samplesFor(k * loop / 12.0), 1.0, k % 2 ? 0.2 : -0.2);
    if (k % 3 == 0) {
      const int bleeps[] = {84, 88, 91, 88};
      Oscillator sq;
      // k is 0, 3, 6 or 9 here, so the index runs from 0 to 3 and stays inside the array.
      const int midi = bleeps[k / 3];
      out.mix(render(0.1, [&](double t) { return sq.square(noteHz(midi), 0.25) * envelope(t, 0.002, 0.05, 0.01); }),
              samplesFor(k * loop / 12.0), 0.12);
    }
  }
  // The reverb has to run before the fold, so that its tail wraps round to the start as well.
  // Folding first would leave the room sound breaking off at the seam.
  Stereo roomy = out;
  reverb(out, roomy, 0.3, 0.5, 0.25);
  foldLoop(roomy, samplesFor(loop));
  return roomy;
}

Stereo slotEnd() {
  Noise noise(29);
  Stereo out(samplesFor(1.4));
  out.mix(bell(96, 0.3, 1.0), 0, 0.4, -0.2);
  for (int m : {100, 103, 108}) out.mix(bell(m, 0.5, 1.0), samplesFor(0.14), 0.25, 0.2);
  // Coins start 0.04 s apart with up to 0.02 s of jitter, so their order is kept, and their gain
  // falls from 0.5 to 0.14 at the tenth.
  for (int k = 0; k < 10; ++k) {  // coins settling
    Svf filter;
    filter.set(noise.range(4000.0, 7000.0), 6.0);
    out.mix(render(0.05, [&](double t) {
              filter.process(noise.next());
              return filter.band * std::exp(-t / 0.01);
            }),
            samplesFor(0.14 + 0.04 * k + noise.range(0.0, 0.02)), 0.5 * (1.0 - k * 0.08), noise.range(-0.6, 0.6));
  }
  return inRoom(out, 0.6, 0.4, 0.5);
}

// Bright random pings spread over `spread` seconds, descending when `falling`.
void sparkles(Stereo& out, Noise& noise, int count, double spread, bool falling, double gain) {
  for (int k = 0; k < count; ++k) {
    // Each ping gets its own slot of spread / count seconds and a random place inside it, so the
    // pings look random but never bunch up or leave long gaps. With 28 pings over 0.9 s a slot is
    // about 32 ms.
    const double at = spread * k / count + noise.range(0.0, spread / count);
    // When falling, the note sinks from 100 towards 82 with up to 2 semitones of scatter; with 10
    // pings the last is centred on 83.8. The caller's buffer needs 0.3 s beyond `spread` for the
    // last ping.
    const double midi = falling ? 100.0 - 18.0 * k / count + noise.range(-2.0, 2.0) : noise.range(86.0, 104.0);
    Oscillator osc;
    out.mix(render(0.3, [&](double t) { return osc.sine(noteHz(midi)) * pluck(t, 0.001, 0.06); }), samplesFor(at),
            gain * noise.range(0.6, 1.0), noise.range(-0.8, 0.8));
  }
}

Stereo starBurst() {
  Noise noise(31);
  Stereo out(samplesFor(1.4));
  out.mix(sweptNoise(noise, 0.5, 500.0, 6000.0, 1.2, [](double t) { return pluck(t, 0.08, 0.12); }), 0, 0.8);
  Oscillator boom;
  out.mix(render(0.5, [&](double t) { return boom.sine(90.0 + 120.0 * std::exp(-t / 0.03)) * pluck(t, 0.002, 0.1); }),
          0, 0.5);
  sparkles(out, noise, 28, 0.9, false, 0.22);
  return inRoom(out, 0.7, 0.4, 0.6);
}

// The counterpart of starBurst: the noise sweeps down instead of up and the pings descend.
Stereo disperse() {
  Noise noise(37);
  Stereo out(samplesFor(0.6));
  out.mix(sweptNoise(noise, 0.35, 5000.0, 1500.0, 1.0, [](double t) { return pluck(t, 0.03, 0.08); }), 0, 0.6, 0.2);
  sparkles(out, noise, 10, 0.3, true, 0.3);
  return inRoom(out, 0.5, 0.35, 0.4);
}

Stereo gameOver() {
  Stereo out(samplesFor(2.3));
  const FanfareNote notes[] = {{0.0, 0.3, 67}, {0.38, 0.3, 66}, {0.76, 0.3, 65}, {1.14, 0.9, 64}};
  // Four notes fall by semitones, each doubled an octave lower and a little quieter on the other
  // side.
  for (const FanfareNote& n : notes) {
    out.mix(brass(n.midi, n.length), samplesFor(n.start), 0.3, -0.1);
    out.mix(brass(n.midi - 12, n.length), samplesFor(n.start), 0.2, 0.1);
  }
  return inRoom(out, 0.6, 0.35, 0.6);
}

Stereo gameOver1() {
  Noise noise(41);
  Stereo out(samplesFor(2.6));
  out.mix(bell(40, 0.9, 1.41), 0, 0.5, -0.1);
  out.mix(bell(47, 0.7, 2.76), 0, 0.2, 0.2);
  Svf rumble;
  rumble.set(160.0, 0.8);
  out.mix(render(2.2, [&](double t) {
            rumble.process(noise.next());
            return 3.0 * rumble.low * pluck(t, 0.05, 0.6);
          }),
          0, 0.5);
  return inRoom(out, 0.8, 0.5, 0.6);
}

Stereo crash() {
  Noise noise(43);
  Stereo out(samplesFor(1.3));
  out.mix(explosion(noise, 0.45), 0, 0.6);
  // Each piece gets a fresh filter tuned at random, so the hits differ in pitch. The last starts
  // by 0.88 s and ends by 0.96 s, inside the 1.3 s buffer.
  for (int k = 0; k < 14; ++k) {  // debris clattering down
    Svf filter;
    filter.set(noise.range(900.0, 4500.0), 5.0);
    out.mix(render(0.08, [&](double t) {
              filter.process(noise.next());
              return filter.band * std::exp(-t / 0.012);
            }),
            samplesFor(0.05 + 0.06 * k + noise.range(0.0, 0.05)), 0.9 * (1.0 - k * 0.05), noise.range(-0.7, 0.7));
  }
  return inRoom(out, 0.55, 0.35, 0.4);
}

Stereo flip() {
  Noise noise(47);
  Stereo out(samplesFor(0.8));
  out.mix(sweptNoise(noise, 0.7, 300.0, 5000.0, 1.5, [](double t) { return envelope(t, 0.35, 0.4, 0.08); }), 0, 1.0,
          -0.3);
  Oscillator chirp;
  const Mono rising = render(0.6, [&](double t) {
    // Rises by equal ratios from 200 Hz to 1200 Hz over the 0.6 s, panned opposite to the noise
    // sweep.
    return chirp.triangle(200.0 * std::pow(6.0, t / 0.6)) * envelope(t, 0.3, 0.45, 0.05);
  });
  out.mix(rising, 0, 0.25, 0.3);
  return inRoom(out, 0.5, 0.3, 0.4);
}

Stereo boom() {
  Noise noise(53);
  Stereo out(samplesFor(2.4));
  out.mix(explosion(noise, 1.0), 0, 0.7);
  Oscillator sub;
  // A second, longer bass tone under the explosion, sliding from 55 Hz to 35 Hz in 1.2 s.
  out.mix(render(2.0, [&](double t) { return sub.sine(55.0 - 20.0 * std::min(1.0, t / 1.2)) * pluck(t, 0.01, 0.5); }),
          0, 0.6);
  return inRoom(out, 0.8, 0.5, 0.8);
}

Stereo bomb() {
  Noise noise(59);
  Stereo out(samplesFor(2.4));
  out.mix(explosion(noise, 1.0), 0, 0.8, -0.1);
  // The second blast continues the same noise stream, so it differs from the first. Starting 12 ms
  // later on the other side, it widens the hit rather than sounding like an echo.
  out.mix(explosion(noise, 0.9), samplesFor(0.012), 0.5, 0.2);
  return inRoom(out, 0.7, 0.4, 0.6);
}

Stereo missile() {
  Noise noise(61);
  Stereo out(samplesFor(1.7));
  // The whoosh climbs as the missile closes in, then the blast.
  out.mix(sweptNoise(noise, 0.55, 700.0, 3500.0, 2.0, [](double t) { return std::pow(t / 0.55, 2.0) + 0.05; }), 0, 0.9,
          -0.5);
  // The whoosh is at its loudest when its buffer ends at 0.55 s, so the blast must start at that
  // moment to cover the cut. If one time changes, change the other too.
  out.mix(explosion(noise, 0.5), samplesFor(0.55), 0.9, 0.1);
  return inRoom(out, 0.5, 0.4, 0.4);
}

Stereo lightning() {
  Noise noise(67);
  Stereo out(samplesFor(2.8));
  // Crackle: an electric buzz chopped by random sparks.
  Oscillator buzz;
  Svf spark;
  spark.set(5000.0, 0.7);
  double gate = 0.0;
  out.mix(render(0.35, [&](double t) {
            // A spark sets the gate to 1 and it then loses 0.5 % per sample, halving about every
            // 138 samples. Both the chance and the decay count samples, not seconds, so the
            // crackle changes with the sample rate.
            if (noise.uniform() < 0.004) gate = 1.0;
            gate *= 0.995;
            spark.process(noise.next());
            return (0.8 * spark.high * gate + 0.25 * buzz.saw(120.0) * gate) * envelope(t, 0.001, 0.25, 0.05);
          }),
          0, 0.5, -0.2);
  // Thunder: rolling low noise with slow swells.
  Svf low;
  low.set(320.0, 0.7);
  OnePole roll;
  roll.set(4.0);
  // Thunder enters at 0.2 s, under the end of the 0.35 s crackle, so there is no gap between them.
  out.mix(render(2.5, [&](double t) {
            low.process(noise.next());
            const double swell = 0.5 + 4.0 * std::abs(roll.lowpass(noise.next()));
            return 3.0 * low.low * swell * pluck(t, 0.08, 0.7);
          }),
          samplesFor(0.2), 0.8, 0.15);
  return inRoom(out, 0.85, 0.5, 0.6);
}

Stereo water() {
  Noise noise(71);
  Stereo out(samplesFor(1.4));
  out.mix(sweptNoise(noise, 0.6, 2500.0, 900.0, 0.9, [](double t) { return pluck(t, 0.005, 0.12); }), 0, 1.0, -0.1);
  for (int k = 0; k < 16; ++k) {  // bubbles: little upward chirps
    const double base = noise.range(450.0, 1400.0);
    Oscillator osc;
    // Each bubble climbs by up to 32 % over its 0.08 s, since 1 + 4 x 0.08 = 1.32.
    out.mix(render(0.08, [&](double t) { return osc.sine(base * (1.0 + 4.0 * t)) * pluck(t, 0.001, 0.025); }),
            samplesFor(0.05 + noise.range(0.0, 0.7)), 0.18, noise.range(-0.7, 0.7));
  }
  return inRoom(out, 0.5, 0.4, 0.4);
}

Stereo fireStart() {
  Noise noise(73);
  Svf filter;
  Oscillator low;
  const Mono dry = render(1.1, [&, i = 0](double t) mutable {
    // The filter opens from 200 Hz to 2800 Hz in 0.3 s, so the flame seems to catch and spread.
    if (i++ % 8 == 0) filter.set(200.0 + 2600.0 * std::min(1.0, t / 0.3), 0.8);
    filter.process(noise.next());
    const double env = envelope(t, 0.18, 0.25, 0.3);
    return 1.5 * filter.low * env + 0.6 * low.sine(70.0 + 30.0 * std::min(1.0, t / 0.2)) * env;
  });
  return inRoom(centred(dry), 0.5, 0.35, 0.3);
}

Stereo fireLoop() {
  const double loop = 4.0;
  Noise noise(79);
  Svf rumble, hiss;
  rumble.set(420.0, 0.7);
  hiss.set(3200.0, 0.8);
  OnePole flicker;
  flicker.set(3.0);
  // The roaring bed is a steady texture: its overrun crossfades into the start.
  Stereo bed(samplesFor(loop + 0.5));
  bed.mix(render(loop + 0.5, [&](double) {
            const double n = noise.next();
            rumble.process(n);
            hiss.process(n);
            return (1.5 * rumble.low + 0.15 * hiss.band) * (0.7 + 2.0 * std::abs(flicker.lowpass(noise.next())));
          }),
          0, 1.2, -0.2);
  // Crossfading suits the bed because it has no distinct events. The 0.5 s rendered past the loop
  // point supplies the material for the blend.
  crossfadeLoop(bed, samplesFor(loop));
  // Crackles are events: their tails fold over the seam.
  Stereo crackles(samplesFor(loop + 0.5));
  for (int k = 0; k < 60; ++k) {
    Svf filter;
    filter.set(noise.range(1500.0, 6000.0), 3.0);
    crackles.mix(render(0.03, [&](double t) {
                   filter.process(noise.next());
                   return filter.band * std::exp(-t / 0.003);
                 }),
                 samplesFor(noise.range(0.0, loop)), noise.range(0.3, 1.0), noise.range(-0.8, 0.8));
  }
  // Crackles near the end may run past the loop point, and folding keeps them whole where a
  // crossfade would weaken them. Both layers are closed at the same loop length before they are
  // mixed.
  foldLoop(crackles, samplesFor(loop));
  bed.mix(crackles, 0, 1.0);
  return bed;
}

Stereo bomber() {
  Noise noise(83);
  Oscillator e1, e2, e3, prop;
  Svf filter;
  // Open enough that the engine's harmonics carry on small speakers.
  filter.set(1500.0, 0.7);
  const double seconds = 5.5;
  Stereo out(samplesFor(seconds));
  // Engines and propellers passing over: pitch falls a little (Doppler),
  // loudness swells and fades, and the sound travels left to right.
  const Mono engine = render(seconds, [&](double t) {
    const double doppler = 1.04 - 0.08 * t / seconds;
    // The frequencies are slightly off simple ratios, so the engines beat slowly against each
    // other: the third harmonic of 55 Hz is 165 Hz and the second of 82.7 Hz is 165.4 Hz.
    const double v = e1.saw(55.0 * doppler) + e2.saw(82.7 * doppler) + 0.6 * e3.square(110.3 * doppler, 0.3) +
                     0.4 * noise.next();
    filter.process(v);
    const double throb = 0.75 + 0.25 * prop.sine(17.0 * doppler);
    // The half sine is zero at both ends and peaks in the middle of the pass; the extra 0.3 s ramp
    // softens the start further.
    const double env = std::sin(kPi * std::min(1.0, t / seconds)) * std::min(1.0, t / 0.3);
    return filter.low * throb * env;
  });
  // The pan moves with every sample, so the channels are written directly instead of through mix,
  // which gets one pan per call. The cosine and sine gains keep the total power constant, from
  // about 0.99 left and 0.16 right at the start to nearly the reverse at the end. Both buffers are
  // sized from the same `seconds`, so the index fits.
  for (size_t i = 0; i < engine.size(); ++i) {
    const double pan = -0.8 + 1.6 * i / engine.size();
    const double angle = (pan + 1.0) * kPi / 4.0;
    out.left[i] = static_cast<float>(engine[i] * std::cos(angle));
    out.right[i] = static_cast<float>(engine[i] * std::sin(angle));
  }
  return inRoom(out, 0.6, 0.5, 0.5);
}

Stereo swish() {
  Noise noise(89);
  // The half-sine envelope starts and ends at zero, so the noise enters and leaves without a
  // click.
  return inRoom(centred(sweptNoise(noise, 0.35, 700.0, 3200.0, 1.3,
                                   [](double t) { return std::sin(kPi * std::min(1.0, t / 0.35)); })),
                0.3, 0.25, 0.2);
}

// Peak targets: alerts and blasts near full scale, small interface sounds
// a little lower so they do not jump out. The tiny beep is a pure tone in
// the ear's most sensitive range, heard far louder than noise of the same
// peak, so it sits lowest.
struct Recipe {
  const char* name;
  Stereo (*make)();
  double peakDb;
  // True for sounds whose end must join their start; renderEffects then leaves their length and
  // edges alone.
  bool loops;
};

} // namespace

std::vector<Effect> renderEffects() {
  const Recipe recipes[] = {
      {"Snd_Flip", flip, -2.0, false},          {"Snd_Boom", boom, -1.0, false},
      {"Snd_PlayerChange", playerChange, -2.0, false}, {"Snd_GameOver", gameOver, -1.5, false},
      {"Snd_GameOver1", gameOver1, -2.0, false}, {"Snd_Ball", ball, -2.0, false},
      {"Snd_Winner", winner, -1.0, false},      {"Snd_Crash", crash, -1.5, false},
      {"Snd_Light", lightning, -1.0, false},    {"Snd_Bomb", bomb, -1.0, false},
      {"Snd_Water", water, -1.5, false},        {"Snd_FireStart", fireStart, -1.5, false},
      {"Snd_FireLoop", fireLoop, -3.0, true},   {"Snd_Bomber", bomber, -1.5, false},
      {"Snd_Turn", turn, -2.0, false},          {"Snd_SlotMid", slotMid, -3.0, true},
      {"Snd_SlotEnd", slotEnd, -2.0, false},    {"Snd_Begin", begin, -1.0, false},
      {"Snd_ItemPress", itemPress, -2.0, false}, {"Snd_MenuPress", menuPress, -3.0, false},
      {"Snd_TinyBeep", tinyBeep, -9.0, false},  {"Snd_Swish", swish, -2.5, false},
      {"Snd_Missile", missile, -1.5, false},    {"Snd_Disperse", disperse, -2.5, false},
      {"Snd_StarBurst", starBurst, -2.0, false},
  };
  std::vector<Effect> effects;
  for (const Recipe& r : recipes) {
    Stereo sound = r.make();
    // Levelling comes first, so the silence threshold is applied to the sound at its final level
    // and not at whatever level the recipe happened to produce.
    normalizePeak(sound, r.peakDb);
    // Trimming or fading a loop would shift its seam or put a dip in it. For the others the fade
    // follows the trim, so that it lands on the edges that remain.
    if (!r.loops) {
      trimSilence(sound, -54.0);
      fadeEdges(sound, 0.001, 0.03);
    }
    effects.push_back({r.name, std::move(sound)});
  }
  return effects;
}

} // namespace sounds
