#include "song_style.h"

namespace music {

// Keys, modes, tempos and instruments are spread so that no two songs share
// a key and mode, a tempo within a few beats, or a lead instrument.
const std::vector<SongStyle>& songStyles() {
  using G = Groove;
  using B = BassLine;
  using C = Comping;
  static const std::vector<SongStyle> styles = {
      // 1: driving minor rock, square lead over electric piano arpeggios.
      {101, 64, kMinor, 132, 4, {0, 5, 2, 6}, {5, 3, 0, 6}, {3, 4, 5, 6}, 80, 4, 89, 33, G::Rock, B::Pulse,
       C::Arpeggio8, false, 1, "IABABCBO", 0.0},
      // 2: dorian funk, clavinet stabs and slap bass.
      {202, 62, kDorian, 100, 4, {0, 3, 0, 3}, {2, 6, 3, 0}, {4, 3, 2, 3}, 4, 7, 48, 36, G::Funk, B::Syncopated,
       C::OffbeatStabs, false, 2, "IAABABCBO", 0.0},
      // 3: bright major pop, flute over marimba.
      {303, 65, kMajor, 120, 4, {0, 4, 5, 3}, {3, 0, 4, 0}, {5, 3, 1, 4}, 73, 12, 48, 32, G::Pop, B::Roots,
       C::Arpeggio8, false, 1, "IABABCBO", 0.0},
      // 4: slow harmonic minor, oboe, harp and choir.
      {404, 69, kHarmonicMinor, 92, 4, {0, 3, 4, 0}, {5, 3, 4, 4}, {3, 0, 5, 4}, 68, 46, 52, 35, G::HalfTime,
       B::Roots, C::Arpeggio8, false, 2, "IABABO", -0.5},
      // 5: fast mixolydian dance tune, saw lead and sixteenth arpeggios.
      {505, 67, kMixolydian, 144, 4, {0, 6, 3, 0}, {3, 0, 6, 0}, {4, 3, 6, 6}, 81, 90, 91, 38, G::FourOnFloor,
       B::Octaves, C::Arpeggio16, false, 1, "IABABCBBO", -0.5},
      // 6: waltz in B flat, vibraphone and piano.
      {606, 58, kMajor, 108, 3, {0, 3, 4, 0}, {5, 1, 4, 0}, {3, 0, 1, 4}, 11, 0, 48, 32, G::Waltz, B::WaltzRoot,
       C::WaltzChords, false, 2, "IABABCBO", 0.0},
      // 7: minor ballad, cello over piano chords and slow strings.
      {707, 61, kHarmonicMinor, 84, 4, {0, 5, 3, 4}, {5, 3, 0, 4}, {3, 4, 0, 0}, 42, 0, 49, 35, G::Ballad,
       B::Roots, C::BlockChords, false, 2, "IABABO", 1.5},
      // 8: lydian brass, alto sax over brass stabs.
      {808, 63, kLydian, 126, 4, {0, 1, 0, 1}, {5, 4, 0, 1}, {6, 5, 4, 1}, 65, 61, 50, 33, G::Pop, B::Pulse,
       C::OffbeatStabs, false, 1, "IABABCBO", 0.0},
      // 9: phrygian chase, distorted guitar lead and choir.
      {909, 59, kPhrygian, 150, 4, {0, 1, 0, 6}, {5, 6, 0, 0}, {3, 1, 5, 6}, 30, 29, 52, 34, G::Drive, B::Pulse,
       C::Arpeggio8, false, 0, "IABABCBBO", 2.0},
      // 10: minor island groove, steel drums and kalimba.
      {1010, 66, kMinor, 116, 4, {0, 5, 6, 0}, {3, 0, 5, 6}, {2, 6, 3, 4}, 114, 108, 94, 39, G::Pop,
       B::Syncopated, C::Arpeggio8, false, 1, "IABABCBO", 4.0},
      // 11: swinging major shuffle, xylophone and organ, walking bass.
      {1111, 68, kMajor, 160, 4, {0, 5, 1, 4}, {3, 4, 0, 5}, {2, 5, 1, 4}, 13, 16, 48, 32, G::Shuffle,
       B::Walking, C::OffbeatStabs, true, 1, "IABABCBBO", 1.0},
      // 12: minor folk song, violin over steel guitar.
      {1212, 62, kMinor, 98, 4, {0, 3, 6, 2}, {5, 2, 6, 0}, {3, 4, 5, 6}, 40, 25, 89, 32, G::Rock, B::Roots,
       C::Arpeggio8, false, 2, "IABABO", 2.5},
      // 13: dorian electro, synth brass and electric piano sixteenths.
      {1313, 67, kDorian, 138, 4, {0, 2, 6, 3}, {2, 6, 0, 0}, {4, 3, 2, 6}, 62, 5, 95, 39, G::Electro,
       B::Octaves, C::Arpeggio16, false, 1, "IABABCBO", 3.0},
      // 14: easy major with brushes, clarinet and nylon guitar.
      {1414, 60, kMajor, 88, 4, {0, 5, 3, 4}, {3, 4, 2, 5}, {1, 4, 0, 5}, 71, 24, 48, 32, G::Brush, B::Walking,
       C::Arpeggio8, true, 2, "IABABO", 0.5},
  };
  return styles;
}

} // namespace music
