#pragma once
// What makes one song itself: key and mode, tempo and metre, chord
// progressions, instruments, groove and form. The composer turns a style
// into notes; everything else it decides from the style's seed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace music {

using Scale = std::array<int, 7>;  // semitones above the tonic of degrees 0..6

inline constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
inline constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
inline constexpr Scale kMixolydian = {0, 2, 4, 5, 7, 9, 10};
inline constexpr Scale kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
inline constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
inline constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};

enum class Groove { Rock, Funk, Pop, HalfTime, FourOnFloor, Waltz, Ballad, Shuffle, Drive, Brush, Electro };
enum class BassLine { Roots, Pulse, Walking, Syncopated, WaltzRoot, Octaves };
enum class Comping { Arpeggio8, Arpeggio16, OffbeatStabs, WaltzChords, BlockChords };

struct SongStyle {
  uint64_t seed;
  int tonic;  // MIDI key of the tonic near middle C (58..69)
  Scale scale;
  double bpm;
  int beatsPerBar;  // 3 or 4 quarter notes
  // Chord roots as scale degrees, one per bar, four bars repeated.
  std::array<int, 4> verse, chorus, bridge;
  // General MIDI programs (0-based).
  uint8_t lead, comp, pad, bass;
  Groove groove;
  BassLine bassLine;
  Comping comping;
  bool swing;       // off-beat eighths land on the last triplet
  int busy;         // melody density: 0 long notes .. 2 running eighths
  std::string form; // I intro, A verse, B chorus, C bridge, O ending
  double levelDb;   // evens out the loudness of different instruments
};

// The fourteen songs, 1.mid .. 14.mid in this order.
const std::vector<SongStyle>& songStyles();

} // namespace music
