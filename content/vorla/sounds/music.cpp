/*
 * Composes three loops from note tables and the instrument functions. Each one creates a Song with
 * a tempo and length, walks through its bars placing rendered notes at b = bar * 4 plus a beat
 * within the bar, and ends with finish, which mixes, folds the tails over the seam and masters.
 * Gains, pans and the reverb and echo sends are given with each placement. Random choices come
 * from generators seeded with constants and drawn in sequence, so an added or removed draw changes
 * the later ones too.
 */
#include "music.h"

#include <algorithm>
#include <vector>

#include "instruments.h"
#include "song.h"

namespace sounds {
namespace {

// Pitches are MIDI numbers. The arpeggios index tones directly: calmLoop needs five per chord,
// tenseLoop four.
struct Chord {
  int bass;
  std::vector<int> tones;  // pad voicing, low to high
};

// Times are in beats from wherever the list is placed. midi is a pitch in the lead and melody
// tables, but an offset from the chord's bass in the bass line of brightLoop.
struct Note {
  double beat, length;
  int midi;
};

// Drums shared by the loops: a bar's hits, placed at `bar`.
struct DrumKit {
  // Must stay the first member: members are initialised in declaration order, and the snares, clap
  // and hats below draw from it while being rendered.
  Noise noise;
  // Rendered once per loop and reused for every hit. Reordering these members changes which
  // stretch of noise each one gets.
  Mono kickHit, softKick, snareHit, brushHit, clapHit, closedHat, openHat;
  explicit DrumKit(uint64_t seed)
      : noise(seed), kickHit(kick(1.0)), softKick(kick(0.55)), snareHit(snare(noise, 0.7)),
        brushHit(snare(noise, 0.2)), clapHit(clap(noise)), closedHat(hat(noise, 0.035)), openHat(hat(noise, 0.16)) {}
};

} // namespace

// Sixteen bars at 76 BPM last about 50.5 s and run through the eight chords twice.
Stereo calmLoop() {
  Song song(76.0, 16);
  DrumKit drums(101);
  Noise choice(102);
  const Chord progression[8] = {
      {38, {50, 57, 61, 64, 66}},  // Dmaj9
      {35, {50, 54, 57, 61, 66}},  // Bm9
      {43, {50, 55, 59, 62, 66}},  // Gmaj7
      {45, {52, 57, 61, 64, 66}},  // A6
      {40, {50, 55, 59, 62, 66}},  // Em9
      {42, {49, 54, 57, 61, 64}},  // F#m7
      {43, {50, 55, 59, 62, 67}},  // Gmaj7
      {45, {50, 52, 57, 62, 64}},  // Asus4
  };
  const int pentatonic[] = {74, 76, 78, 81, 83, 86, 88};
  int melodyIndex = 3;
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& chord = progression[bar % 8];
    const double b = bar * 4.0;
    // The pan depends on the pitch alone, from -0.5 to 0.5, so a tone shared by two chords stays
    // in place: 57 sits in the centre, 64 at 0.5.
    for (int tone : chord.tones)
      song.place(padNote(tone, song.seconds(4.0), 1.4), b, 0.05, (tone % 5 - 2) * 0.25, {0.7, 0.0});
    song.place(softBass(chord.bass, song.seconds(2.6)), b, 0.28, 0.0);
    // A fifth above the root leads into the next bar, such as 45 over the D chord's 38.
    song.place(softBass(chord.bass + 7, song.seconds(0.8)), b + 3.0, 0.16, 0.0);

    // Electric piano arpeggio, up and down the chord an octave higher.
    const int pattern[8] = {0, 2, 1, 3, 2, 4, 3, 1};
    // Over Dmaj9 this plays 62, 73, 69, 76, 73, 78, 76, 69.
    for (int step = 0; step < 8; ++step) {
      // The random part varies the tone colour too, since electricPiano derives its modulation
      // depth from velocity.
      const double velocity = (step % 2 ? 0.45 : 0.65) + 0.15 * choice.uniform();
      song.place(electricPiano(chord.tones[pattern[step]] + 12, velocity), b + step * 0.5, 0.17,
                 step % 2 ? 0.45 : -0.45, {0.4, 0.35});
    }

    // A slow bell melody over the second half, wandering the pentatonic scale.
    if (bar >= 8) {
      for (double beat : {0.0, 1.5, 3.0}) {
        // A rest leaves melodyIndex alone, so the next note still moves from the last one heard.
        if (choice.uniform() < 0.25) continue;
        // Moves up to two scale steps either way. The cast comes before the subtraction so the
        // step can be negative, and the clamp keeps the index within the seven notes; at either
        // end a note may repeat.
        melodyIndex = std::clamp(melodyIndex + static_cast<int>(choice.below(5)) - 2, 0, 6);
        song.place(bell(pentatonic[melodyIndex], 0.9), b + beat, 0.14, 0.2, {0.6, 0.5});
      }
    }

    song.place(drums.softKick, b, 0.55, 0.0, {0.1, 0.0});
    song.place(drums.softKick, b + 2.5, 0.4, 0.0, {0.1, 0.0});
    song.place(drums.brushHit, b + 2.0, 0.22, 0.1, {0.5, 0.0});
    // Each shake is rendered afresh from the running noise, so repeated steps do not sound like
    // one copied sample.
    for (int step = 0; step < 8; ++step)
      song.place(shaker(drums.noise), b + step * 0.5, step % 2 ? 0.16 : 0.10, 0.35, {0.3, 0.0});
  }
  // The echo repeats every 0.75 beats, about 0.59 s here. This loop is mastered the quietest of
  // the three, at -17 dB.
  return song.finish(0.85, 0.45, 1.0, 0.75, 0.42, 0.5, -17.0);
}

// Thirty-two bars at 132 BPM last about 58.2 s, two passes of a progression that holds each chord
// for four bars.
Stereo tenseLoop() {
  Song song(132.0, 32);
  DrumKit drums(201);
  Noise choice(202);
  const Chord progression[4] = {
      {33, {57, 60, 64, 69}},  // Am
      {29, {57, 60, 65, 69}},  // F
      {38, {57, 62, 65, 69}},  // Dm
      {28, {56, 59, 64, 68}},  // E
  };
  // Sixteen bars of lead: one pass of the progression, four bars a chord.
  const Note lead[] = {{0, 3, 69},  {3, 1, 72},  {4, 2, 71},  {6, 2, 69},  {8, 4, 64},  {12, 2, 67},
                       {14, 2, 69}, {16, 3, 72}, {19, 1, 71}, {20, 2, 69}, {22, 2, 65}, {24, 6, 69},
                       {30, 2, 72}, {32, 3, 74}, {35, 1, 72}, {36, 2, 69}, {38, 2, 65}, {40, 6, 62},
                       {46, 2, 65}, {48, 3, 68}, {51, 1, 71}, {52, 4, 74}, {56, 6, 71}, {62, 2, 68}};
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& chord = progression[(bar / 4) % 4];
    const double b = bar * 4.0;
    // Bars 15 and 31, counted from 0: the last before the lead enters and the last before the loop
    // restarts.
    const bool fill = bar % 16 == 15;
    // The pad is held for 16 beats, so it is placed only when the chord changes; placing it every
    // bar would stack four copies.
    if (bar % 4 == 0)
      for (int tone : chord.tones)
        song.place(padNote(tone, song.seconds(16.0), 0.6), b, 0.045, (tone % 5 - 2) * 0.25, {0.6, 0.0});

    // Sixteenth-note bass pulse, octave jumps on the last of each beat.
    for (int step = 0; step < 16; ++step) {
      // Accents open the filter twice as far besides being louder. Notes last 0.18 of a beat,
      // leaving a gap before the next at 0.25.
      const bool accent = step % 4 == 0;
      const int midi = chord.bass + 12 + (step % 4 == 3 ? 12 : 0);
      song.place(bassNote(midi, song.seconds(0.18), accent ? 2200.0 : 1100.0), b + step * 0.25,
                 accent ? 0.30 : 0.22, 0.0);
    }

    // Arpeggio from bar 9 on: chord tones with a nagging half step.
    if (bar >= 8) {
      const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};
      for (int step = 0; step < 16; ++step) {
        // Step 13 lands on pattern entry 5, the second chord tone, and raises it a half step: over
        // Am, 60 becomes 73 instead of 72.
        const int tone = chord.tones[pattern[step % 8]] + 12 + (step == 13 ? 1 : 0);
        song.place(pluckNote(tone, 0.09, 0.8), b + step * 0.25, 0.09, step % 2 ? 0.5 : -0.5, {0.3, 0.4});
      }
    }

    // Drums: four on the floor, claps on two and four, sixteenth hats.
    for (int beat = 0; beat < 4; ++beat) {
      // The fill drops the kick on beat four to make room for the snare roll.
      if (!(fill && beat == 3)) song.place(drums.kickHit, b + beat, 0.75, 0.0);
      if (beat % 2 == 1) song.place(drums.clapHit, b + beat, 0.32, 0.0, {0.35, 0.0});
      if (beat % 2 == 1) song.place(drums.snareHit, b + beat, 0.18, 0.0, {0.3, 0.0});
    }
    for (int step = 0; step < 16; ++step) {
      // The random part belongs to the second branch only: steps 2, 6, 10 and 14 have a fixed 0.16
      // and draw nothing from choice.
      const double level = step % 4 == 2 ? 0.16 : (step % 2 ? 0.08 : 0.11) + 0.03 * choice.uniform();
      if (step == 14) song.place(drums.openHat, b + step * 0.25, 0.12, -0.3, {0.2, 0.0});
      else song.place(drums.closedHat, b + step * 0.25, level, -0.3);
    }
    // Four sixteenths on the last beat rise in gain from 0.14 to 0.29; the first falls together
    // with the regular snare.
    if (fill)
      for (int step = 12; step < 16; ++step)
        song.place(drums.snareHit, b + step * 0.25, 0.14 + 0.05 * (step - 12), 0.1, {0.3, 0.0});
  }
  // The lead enters for the second half.
  for (const Note& n : lead)
    song.place(leadNote(n.midi, song.seconds(n.length * 0.95), 0.6), 64.0 + n.beat, 0.16, 0.1, {0.45, 0.3});
  return song.finish(0.7, 0.5, 0.9, 0.75, 0.35, 0.4, -15.0);
}

// Thirty-two bars at 120 BPM last 64 s: four sections of eight bars, each one full pass of the
// chords.
Stereo brightLoop() {
  Song song(120.0, 32);
  DrumKit drums(301);
  Noise choice(302);
  const Chord progression[8] = {
      {36, {60, 64, 67, 72}},  // C
      {43, {59, 62, 67, 71}},  // G
      {45, {60, 64, 69, 72}},  // Am
      {41, {60, 65, 69, 72}},  // F
      {36, {60, 64, 67, 72}},  // C
      {43, {59, 62, 67, 71}},  // G
      {41, {60, 65, 69, 72}},  // F
      {43, {59, 62, 65, 67}},  // G7
  };
  // Spans 32 beats, one pass of the progression, so its notes match the chords only when it starts
  // on a multiple of 32 beats.
  const Note melody[] = {{0, 0.5, 72},  {0.5, 0.5, 74}, {1, 1, 76},    {2, 1, 79},    {3, 1, 76},
                         {4, 1.5, 74},  {5.5, 0.5, 71}, {6, 2, 67},    {8, 0.5, 69},  {8.5, 0.5, 71},
                         {9, 1, 72},    {10, 1, 76},    {11, 1, 72},   {12, 1.5, 77}, {13.5, 0.5, 76},
                         {14, 1, 74},   {15, 1, 72},    {16, 0.5, 72}, {16.5, 0.5, 74}, {17, 1, 76},
                         {18, 1, 79},   {19, 1, 81},    {20, 1.5, 79}, {21.5, 0.5, 77}, {22, 2, 74},
                         {24, 1, 77},   {25, 1, 76},    {26, 1, 74},   {27, 1, 72},   {28, 2, 74},
                         {30, 1, 71},   {31, 1, 67}};
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& chord = progression[bar % 8];
    const double b = bar * 4.0;
    const int section = bar / 8;  // 0 groove, 1 melody, 2 bells, 3 melody and bells

    // Bouncy bass: root and octave in eighths.
    const Note bassLine[] = {{0, 0.45, 0}, {1, 0.45, 0}, {1.5, 0.3, 12}, {2, 0.45, 0}, {3, 0.45, 7}, {3.5, 0.3, 12}};
    // Here n.midi is added to the root: over C (36) the bar plays 36, 36, 48, 36, 43, 48.
    for (const Note& n : bassLine)
      song.place(bassNote(chord.bass + n.midi, song.seconds(n.length), 1600.0), b + n.beat, 0.34, 0.0);

    // Off-beat chord stabs on the electric piano.
    for (double beat : {0.5, 1.5, 2.5, 3.5})
      for (size_t k = 0; k < chord.tones.size(); ++k)
        song.place(electricPiano(chord.tones[k], 0.55 + 0.1 * choice.uniform()), b + beat, 0.05,
                   k % 2 ? 0.3 : -0.3, {0.3, 0.0});
    // Only the lowest chord tone, an octave down, as a quiet bed under the stabs.
    song.place(padNote(chord.tones[0] - 12, song.seconds(4.0), 1.2), b, 0.035, 0.0, {0.5, 0.0});

    if (section >= 2)
      for (int step = 0; step < 16; ++step) {
        // Steps of three through four tones give 0, 3, 2, 1, so C yields 72, 84, 79, 76. A chord
        // of three tones would stick on its first.
        const int tone = chord.tones[(step * 3) % chord.tones.size()] + 12;
        song.place(bell(tone, 0.35), b + step * 0.25, step % 4 == 0 ? 0.06 : 0.04, 0.5, {0.4, 0.3});
      }

    // Drums: kick on one, the and-of-two and three; snare on two and four.
    song.place(drums.kickHit, b, 0.8, 0.0);
    song.place(drums.kickHit, b + 1.5, 0.45, 0.0);
    song.place(drums.kickHit, b + 2.0, 0.75, 0.0);
    song.place(drums.snareHit, b + 1.0, 0.42, 0.05, {0.35, 0.0});
    song.place(drums.snareHit, b + 3.0, 0.42, 0.05, {0.35, 0.0});
    // The off-beat hats are the louder ones, and the last of them is the open hat.
    for (int step = 0; step < 8; ++step) {
      if (step == 7) song.place(drums.openHat, b + 3.5, 0.12, 0.3, {0.2, 0.0});
      else song.place(drums.closedHat, b + step * 0.5, step % 2 ? 0.13 : 0.08, 0.3);
    }
    for (int step = 0; step < 16; ++step)
      song.place(shaker(drums.noise), b + step * 0.25, step % 2 ? 0.05 : 0.03, -0.4);
  }
  // The melody plays in the second and fourth eight bars.
  for (double start : {32.0, 96.0})
    for (const Note& n : melody)
      song.place(leadNote(n.midi, song.seconds(n.length * 0.9), 0.9), start + n.beat, 0.15, -0.1, {0.35, 0.35});
  // Must follow all placements, since it works on what the buses hold at the time of the call.
  // Tails that ring past beat 128 are folded back over the start.
  return song.finish(0.75, 0.4, 0.9, 0.75, 0.3, 0.35, -15.5);
}

} // namespace sounds
