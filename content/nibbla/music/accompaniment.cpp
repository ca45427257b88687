// Bass, pad and comping: the harmony under the melody. The pad holds each
// bar's triad, voiced to move as little as possible from the bar before;
// the bass and the comping instrument play the same chords in the figure
// their style names. The intro lets the bass in on its third bar, and the
// ending holds the tonic for two bars.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "song_sheet.h"

namespace music {
namespace {

// Keys of the triad on `chord`, closest to `previous` (sorted), in a band
// around the tonic.
std::vector<int> voiceTriad(const SongSheet& sheet, int chord, const std::vector<int>& previous, int octaveShift) {
  std::vector<int> best;
  int bestMove = 1 << 30;
  for (int inversion = 0; inversion < 3; ++inversion) {
    std::vector<int> keys;
    for (int tone = 0; tone < 3; ++tone) {
      const int index = (tone + inversion) % 3;
      // Tones that wrap past the fifth go up an octave, so the keys start in rising order and
      // keys.front() is the lowest. With tonic 60 and a major scale, chord 0 in its first
      // inversion is 64, 67, 72.
      keys.push_back(sheet.key(chord + 2 * index, octaveShift) + (tone + inversion >= 3 ? 12 : 0));
    }
    // Each inversion is moved by whole octaves until its lowest key lies in the twelve keys from
    // low. This keeps a long run of chords from drifting up or down the keyboard: with tonic 60
    // the lowest key stays within 52 to 63.
    const int low = sheet.style().tonic - 8 + 12 * octaveShift;
    while (keys.front() < low) std::for_each(keys.begin(), keys.end(), [](int& k) { k += 12; });
    while (keys.front() >= low + 12) std::for_each(keys.begin(), keys.end(), [](int& k) { k -= 12; });
    std::sort(keys.begin(), keys.end());
    int move = 0;
    // Distance is summed voice by voice, which needs both chords sorted. From 55, 60, 64 to chord
    // 3 in C major, the candidates 53, 57, 60 and 57, 60, 65 and 60, 65, 69 cost 9, 3 and 15, so
    // the second wins.
    for (size_t i = 0; i < keys.size() && i < previous.size(); ++i) move += std::abs(keys[i] - previous[i]);
    // The first chord has nothing to move from, so its lowest key is measured against three
    // semitones below the tonic instead.
    if (previous.empty()) move = std::abs(keys.front() - (sheet.style().tonic - 3 + 12 * octaveShift));
    // The strict comparison lets the earlier inversion win a tie, which keeps the choice
    // repeatable.
    if (move < bestMove) {
      best = keys;
      bestMove = move;
    }
  }
  return best;
}

// Folds a degree into keys 28 to 52. The band is wider than an octave, so a key brought down by
// the first loop can't fall below 28 and set off the second.
int bassKey(const SongSheet& sheet, int degree) {
  int key = sheet.key(degree, -2);
  while (key > 52) key -= 12;
  while (key < 28) key += 12;
  return key;
}

// Every figure but WaltzRoot is laid out over four beats whatever beatsPerBar says, so a
// three-beat style has to use WaltzRoot. Lengths stop a little short of the next hit, so a
// repeated key is released before it is struck again.
void bassBar(SongSheet& sheet, size_t b, const Bar& bar, int nextChord) {
  const uint32_t start = sheet.barStart(b);
  const int root = bassKey(sheet, bar.chord);
  // Folding can put the fifth under the root, so it is raised again. In C major chord 6 has root
  // 47 and its fifth folds to 41, which becomes 53; the result may therefore pass the 52 limit of
  // bassKey.
  const int fifth = bassKey(sheet, bar.chord + 4) < root ? bassKey(sheet, bar.chord + 4) + 12
                                                         : bassKey(sheet, bar.chord + 4);
  const uint32_t beat = kTicksPerQuarter;
  auto play = [&](uint32_t at, uint32_t length, int key, int velocity) {
    sheet.note(kBass, start + at, length, key, velocity);
  };
  switch (sheet.style().bassLine) {
  case BassLine::Roots:
    play(0, 2 * beat - 40, root, 96);
    play(2 * beat, 2 * beat - 40, bar.indexInSection % 2 ? fifth : root, 88);
    break;
  case BassLine::Pulse:
    for (uint32_t i = 0; i < 8; ++i) play(i * kEighth, kEighth - 40, i == 7 ? root + 12 : root, i % 2 ? 84 : 96);
    break;
  case BassLine::Walking: {
    const int next = bassKey(sheet, nextChord);
    const int third = bassKey(sheet, bar.chord + 2) < root ? bassKey(sheet, bar.chord + 2) + 12
                                                          : bassKey(sheet, bar.chord + 2);
    // The last beat leads into the next bar's root by a semitone, from below if that root is above
    // the fifth, otherwise from above. Going from chord 0 to chord 3 in C major walks 36, 40, 43,
    // 42 and lands on 41.
    const int approach = next + (next > fifth ? -1 : 1);
    const int walk[4] = {root, third, fifth, approach};
    for (uint32_t i = 0; i < 4; ++i) play(i * beat, beat - 30, walk[i], i == 0 ? 98 : 86);
    break;
  }
  case BassLine::Syncopated: {
    const std::array<std::pair<uint32_t, int>, 6> hits = {
        {{0, root}, {3, root + 12}, {6, root}, {10, fifth}, {12, root + 12}, {14, root}}};
    for (const auto& [step, key] : hits) play(step * kSixteenth, 2 * kSixteenth - 20, key, step == 0 ? 100 : 86);
    break;
  }
  case BassLine::WaltzRoot:
    // The fifth is taken an octave down, so odd bars dip below the root: 31 against a root of 36.
    play(0, 2 * beat - 40, bar.indexInSection % 2 ? fifth - 12 : root, 96);
    break;
  case BassLine::Octaves:
    for (uint32_t i = 0; i < 8; ++i) play(i * kEighth, kEighth - 50, i % 2 ? root + 12 : root, i % 2 ? 90 : 98);
    break;
  }
}

void compBar(SongSheet& sheet, size_t b, const Bar& bar, std::vector<int>& voicing) {
  const uint32_t start = sheet.barStart(b);
  const int velocity = bar.section == Section::Chorus ? 74 : bar.section == Section::Bridge ? 76 : 64;
  // The caller's voicing is replaced on each call, so the next bar is voiced from this one. The
  // arpeggios ignore it and count scale degrees from the chord root.
  voicing = voiceTriad(sheet, bar.chord, voicing, 0);
  const std::vector<int>& chord = voicing;
  auto play = [&](uint32_t at, uint32_t length, int key, int v) { sheet.note(kComp, start + at, length, key, v); };
  const int beats = sheet.style().beatsPerBar;
  switch (sheet.style().comping) {
  case Comping::Arpeggio8: {
    // Degrees above the chord root: 7 is its octave and 9 the third above that. The table covers
    // at most four beats; a three-beat bar plays the first six. Each note lasts two eighths and
    // rings into the next.
    const int up[8] = {0, 2, 4, 7, 9, 7, 4, 2};
    for (int i = 0; i < beats * 2; ++i)
      play(static_cast<uint32_t>(i) * kEighth, kEighth * 2, sheet.key(bar.chord + up[i], -1), velocity - (i % 2) * 6);
    break;
  }
  case Comping::Arpeggio16: {
    const int up[4] = {0, 4, 7, 9};
    for (int i = 0; i < beats * 4; ++i)
      play(static_cast<uint32_t>(i) * kSixteenth, kSixteenth - 10, sheet.key(bar.chord + up[i % 4], -1),
           velocity - 8 - (i % 4 ? 8 : 0));
    break;
  }
  case Comping::OffbeatStabs:
    // Odd eighths are the off-beats, the same positions that SongSheet::note delays when the style
    // swings.
    for (int i = 1; i < beats * 2; i += 2)
      for (int key : chord) play(static_cast<uint32_t>(i) * kEighth, kSixteenth, key, velocity);
    break;
  case Comping::WaltzChords:
    // Starts on the second beat, leaving the first to the bass.
    for (int beat = 1; beat < beats; ++beat)
      for (int key : chord)
        play(static_cast<uint32_t>(beat) * kTicksPerQuarter, kTicksPerQuarter - 80, key, velocity - 6);
    break;
  case Comping::BlockChords:
    for (int beat = 0; beat < beats; ++beat)
      for (int key : chord)
        play(static_cast<uint32_t>(beat) * kTicksPerQuarter, kTicksPerQuarter - 40, key,
             velocity - 10 + (beat == 0 ? 8 : 0));
    break;
  }
}

} // namespace

void writeBass(SongSheet& sheet) {
  const auto& bars = sheet.bars();
  for (size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (bar.section == Section::Intro && bar.indexInSection < 2) continue;
    if (bar.section == Section::Ending) {
      // One note spans both ending bars, stopping an eighth before the end, so the second bar must
      // add nothing.
      if (bar.indexInSection == 0)
        sheet.note(kBass, sheet.barStart(b), 2 * sheet.barTicks() - kEighth, bassKey(sheet, 0), 96);
      continue;
    }
    // The walking figure needs the chord it is heading for; after the last bar that is taken to be
    // the tonic.
    bassBar(sheet, b, bar, b + 1 < bars.size() ? bars[b + 1].chord : 0);
  }
}

void writePad(SongSheet& sheet) {
  std::vector<int> voicing;
  const auto& bars = sheet.bars();
  for (size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (bar.section == Section::Ending && bar.indexInSection > 0) continue;
    // Carrying voicing from bar to bar is what makes the chords move smoothly; a fresh vector here
    // would voice each bar on its own.
    voicing = voiceTriad(sheet, bar.chord, voicing, 0);
    const uint32_t length = bar.section == Section::Ending ? 2 * sheet.barTicks() - kEighth : sheet.barTicks() - 30;
    const int velocity = bar.section == Section::Chorus ? 72 : bar.section == Section::Intro ? 58 : 64;
    for (int key : voicing) sheet.note(kPad, sheet.barStart(b), length, key, velocity);
  }
}

void writeComping(SongSheet& sheet) {
  std::vector<int> voicing;
  const auto& bars = sheet.bars();
  for (size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    if (bar.section == Section::Ending || (bar.section == Section::Intro && bar.indexInSection < 2)) continue;
    compBar(sheet, b, bar, voicing);
  }
}

} // namespace music
