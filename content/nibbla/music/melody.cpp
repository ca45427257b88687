// The lead melody. Each eight-bar section is a small period of four
// two-bar phrases, a a' b a'': a motif, the same motif moved along the
// chords (a sequence), a contrasting motif, and the motif's first bar
// closed by a cadence on the chord root. A section heard again keeps its a
// phrases, so it is recognised, and gets a new b phrase, so it is not a
// copy. Rhythms come from one-bar cells; pitches walk mostly by step, land
// on chord tones on strong beats and turn back after a leap. The final
// chorus is doubled a third below by the comping instrument, and the ending
// holds the tonic.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "song_sheet.h"

namespace music {
namespace {

struct Cell {
  std::vector<std::pair<int, int>> notes;  // (start, length) in eighths
};

// Cells by density (0 long notes .. 2 running eighths), for four and three beats.
using Cells = std::vector<Cell>;
const std::array<Cells, 3> kCells4 = {
    Cells{Cell{{{0, 4}, {4, 4}}}, Cell{{{0, 6}, {6, 2}}}, Cell{{{0, 3}, {3, 5}}}},
    Cells{Cell{{{0, 2}, {2, 2}, {4, 2}, {6, 2}}}, Cell{{{0, 3}, {3, 1}, {4, 4}}},
          Cell{{{0, 2}, {2, 1}, {3, 1}, {4, 4}}},
          Cell{{{1, 1}, {2, 2}, {4, 2}, {6, 2}}}, Cell{{{0, 2}, {2, 2}, {4, 4}}}},
    Cells{Cell{{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}}},
          Cell{{{0, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}}},
          Cell{{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}}}, Cell{{{0, 3}, {3, 1}, {4, 1}, {5, 1}, {6, 2}}}},
};
const std::array<Cells, 3> kCells3 = {
    Cells{Cell{{{0, 4}, {4, 2}}}, Cell{{{0, 2}, {2, 4}}}},
    Cells{Cell{{{0, 2}, {2, 2}, {4, 2}}}, Cell{{{0, 3}, {3, 1}, {4, 2}}}},
    Cells{Cell{{{0, 1}, {1, 1}, {2, 2}, {4, 2}}}, Cell{{{0, 2}, {2, 1}, {3, 1}, {4, 2}}},
          Cell{{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}}},
};
// Closing bars of a phrase: they end on a long note and leave a breath.
const Cells kCadence4 = {Cell{{{0, 2}, {2, 2}, {4, 3}}}, Cell{{{0, 3}, {3, 1}, {4, 3}}}, Cell{{{0, 2}, {2, 5}}},
                         Cell{{{0, 1}, {1, 1}, {2, 2}, {4, 3}}}};
const Cells kCadence3 = {Cell{{{0, 2}, {2, 3}}}, Cell{{{0, 1}, {1, 1}, {2, 3}}}, Cell{{{0, 5}}}};

struct Note {
  int bar;  // 0 or 1 within the phrase
  int start, length;
  int degree;
};
using Phrase = std::vector<Note>;

constexpr int kNoDegree = -1000;

struct Range {
  int low, high, centre;
};

class MelodyWriter {
public:
  explicit MelodyWriter(SongSheet& sheet) : m_sheet(sheet), m_random(sheet.random()) {}

  void write();

private:
  const Cell& pickCell(bool cadence);
  bool strong(int eighth) const { return eighth == 0 || (m_sheet.style().beatsPerBar == 4 && eighth == 4); }
  // The chord tone in range nearest to `target`, other than `avoid` (so a
  // line does not stall on one pitch).
  int chordTone(int chord, int target, const Range& range, int avoid = kNoDegree) const;
  int rootNear(int chord, int target, const Range& range) const;
  // Fills the degrees of `notes` by the walk; `from` is the note before.
  void walk(Phrase& notes, const std::array<int, 2>& chords, const Range& range, int from, bool cadence);
  Phrase motif(const std::array<int, 2>& chords, const Range& range, int from, bool cadence);
  Phrase sequence(const Phrase& model, const std::array<int, 2>& modelChords, const std::array<int, 2>& chords,
                  const Range& range);
  Phrase closing(const Phrase& model, const std::array<int, 2>& chords, const Range& range);
  std::array<Phrase, 4> period(size_t firstBar, const Range& range, const std::array<Phrase, 4>* heard);
  Phrase bridgeLine(size_t firstBar, const Range& range);
  void place(const Phrase& phrase, size_t firstBar, int velocity, bool doubled);

  SongSheet& m_sheet;
  platform::Random& m_random;
};

const Cell& MelodyWriter::pickCell(bool cadence) {
  const bool three = m_sheet.style().beatsPerBar == 3;
  if (cadence) {
    const auto& cells = three ? kCadence3 : kCadence4;
    return cells[m_random.below(static_cast<uint32_t>(cells.size()))];
  }
  int density = m_sheet.style().busy;
  if (m_random.uniform() < 0.3) density = std::max(0, density - 1);
  const auto& cells = (three ? kCells3 : kCells4)[static_cast<size_t>(density)];
  return cells[m_random.below(static_cast<uint32_t>(cells.size()))];
}

int MelodyWriter::chordTone(int chord, int target, const Range& range, int avoid) const {
  int best = range.centre, bestDistance = 1000;
  for (int degree = range.low; degree <= range.high; ++degree) {
    const int step = ((degree - chord) % 7 + 7) % 7;
    if ((step != 0 && step != 2 && step != 4) || degree == avoid) continue;
    if (std::abs(degree - target) < bestDistance) {
      best = degree;
      bestDistance = std::abs(degree - target);
    }
  }
  return best;
}

int MelodyWriter::rootNear(int chord, int target, const Range& range) const {
  int best = range.centre, bestDistance = 1000;
  for (int degree = range.low; degree <= range.high; ++degree)
    if (((degree - chord) % 7 + 7) % 7 == 0 && std::abs(degree - target) < bestDistance) {
      best = degree;
      bestDistance = std::abs(degree - target);
    }
  return best;
}

void MelodyWriter::walk(Phrase& notes, const std::array<int, 2>& chords, const Range& range, int from, bool cadence) {
  int previous = from;
  int direction = m_random.uniform() < 0.5 ? 1 : -1;
  for (size_t i = 0; i < notes.size(); ++i) {
    Note& note = notes[i];
    const int chord = chords[static_cast<size_t>(note.bar)];
    int degree;
    if (cadence && i + 1 == notes.size()) {
      degree = rootNear(chord, previous, range);
    } else if (i == 0 && from == range.centre) {
      degree = chordTone(chord, range.centre, range);
    } else if (strong(note.start)) {
      degree = chordTone(chord, previous + direction * 2, range, previous);
    } else {
      const int step = m_random.uniform() < 0.75 ? 1 : 2;
      degree = previous + direction * step;
      if (degree < range.low || degree > range.high) {
        direction = -direction;
        degree = previous + direction * step;
      }
    }
    if (std::abs(degree - previous) >= 3 || m_random.uniform() < 0.25) direction = degree > previous ? -1 : 1;
    note.degree = degree;
    previous = degree;
  }
}

Phrase MelodyWriter::motif(const std::array<int, 2>& chords, const Range& range, int from, bool cadence) {
  Phrase phrase;
  for (int bar = 0; bar < 2; ++bar)
    for (const auto& [start, length] : pickCell(cadence && bar == 1).notes) phrase.push_back({bar, start, length, 0});
  walk(phrase, chords, range, from, cadence);
  return phrase;
}

Phrase MelodyWriter::sequence(const Phrase& model, const std::array<int, 2>& modelChords,
                              const std::array<int, 2>& chords, const Range& range) {
  // Move by the step between the chords, or an octave from it, whichever
  // keeps the motif in range: clamping would flatten it into one pitch.
  const int step = ((chords[0] - modelChords[0]) % 7 + 7) % 7;
  int shift = step, leastOverflow = 1 << 30;
  for (int candidate : {step, step - 7}) {
    int overflow = 0;
    for (const Note& note : model)
      overflow += std::max(0, note.degree + candidate - range.high) + std::max(0, range.low - note.degree - candidate);
    if (overflow < leastOverflow) {
      shift = candidate;
      leastOverflow = overflow;
    }
  }
  Phrase phrase = model;
  int previous = kNoDegree;
  for (Note& note : phrase) {
    note.degree = std::clamp(note.degree + shift, range.low, range.high);
    if (strong(note.start))
      note.degree = chordTone(chords[static_cast<size_t>(note.bar)], note.degree, range, previous);
    previous = note.degree;
  }
  return phrase;
}

Phrase MelodyWriter::closing(const Phrase& model, const std::array<int, 2>& chords, const Range& range) {
  Phrase phrase;
  for (const Note& note : model)
    if (note.bar == 0) phrase.push_back(note);
  for (Note& note : phrase)
    if (strong(note.start)) note.degree = chordTone(chords[0], note.degree, range);
  Phrase ending;
  for (const auto& [start, length] : pickCell(true).notes) ending.push_back({1, start, length, 0});
  walk(ending, chords, range, phrase.empty() ? range.centre : phrase.back().degree, true);
  phrase.insert(phrase.end(), ending.begin(), ending.end());
  return phrase;
}

std::array<Phrase, 4> MelodyWriter::period(size_t firstBar, const Range& range, const std::array<Phrase, 4>* heard) {
  const auto& bars = m_sheet.bars();
  auto chordsAt = [&](int bar) {
    return std::array<int, 2>{bars[firstBar + static_cast<size_t>(bar)].chord,
                              bars[firstBar + static_cast<size_t>(bar) + 1].chord};
  };
  std::array<Phrase, 4> phrases;
  if (heard) {
    phrases = *heard;
  } else {
    phrases[0] = motif(chordsAt(0), range, range.centre, false);
    phrases[1] = sequence(phrases[0], chordsAt(0), chordsAt(2), range);
    phrases[3] = closing(phrases[0], chordsAt(6), range);
  }
  phrases[2] = motif(chordsAt(4), range, phrases[1].back().degree, true);
  return phrases;
}

Phrase MelodyWriter::bridgeLine(size_t firstBar, const Range& range) {
  // Long notes over the second half of the bridge; the first half is left to
  // the comping instrument.
  Phrase line;
  int previous = range.centre;
  const int barEighths = m_sheet.style().beatsPerBar * 2;
  for (int bar = 4; bar < 8; ++bar) {
    const int chord = m_sheet.bars()[firstBar + static_cast<size_t>(bar)].chord;
    const int half = barEighths == 8 ? 4 : 6;
    for (int start = 0; start < barEighths; start += half) {
      previous = chordTone(chord, previous + (m_random.uniform() < 0.5 ? 1 : -1), range);
      line.push_back({bar, start, half, previous});
    }
  }
  return line;
}

void MelodyWriter::place(const Phrase& phrase, size_t firstBar, int velocity, bool doubled) {
  for (const Note& note : phrase) {
    const uint32_t tick = m_sheet.barStart(firstBar + static_cast<size_t>(note.bar)) +
                          static_cast<uint32_t>(note.start) * kEighth;
    const uint32_t length = static_cast<uint32_t>(note.length) * kEighth - kEighth / 8;
    const int accent = strong(note.start) ? 8 : 0;
    m_sheet.note(kLead, tick, length, m_sheet.key(note.degree), velocity + accent);
    if (doubled) m_sheet.note(kComp, tick, length, m_sheet.key(note.degree - 2), velocity - 16);
  }
}

void MelodyWriter::write() {
  const Range verse{-1, 9, 4}, chorus{2, 11, 7}, bridge{0, 9, 5};
  std::map<Section, std::array<Phrase, 4>> heard;
  const auto& bars = m_sheet.bars();
  for (size_t first = 0; first < bars.size(); first += static_cast<size_t>(bars[first].sectionBars)) {
    const Bar& bar = bars[first];
    if (bar.section == Section::Verse || bar.section == Section::Chorus) {
      const Range& range = bar.section == Section::Verse ? verse : chorus;
      const auto found = heard.find(bar.section);
      const std::array<Phrase, 4> phrases = period(first, range, found == heard.end() ? nullptr : &found->second);
      heard[bar.section] = phrases;
      const int velocity = bar.section == Section::Verse ? 88 : 98;
      for (size_t p = 0; p < phrases.size(); ++p) place(phrases[p], first + 2 * p, velocity, bar.lastChorus);
    } else if (bar.section == Section::Bridge) {
      const Phrase line = bridgeLine(first, bridge);
      for (const Note& note : line) place({{0, note.start, note.length, note.degree}}, first + note.bar, 84, false);
    } else if (bar.section == Section::Ending) {
      m_sheet.note(kLead, m_sheet.barStart(first), 2 * m_sheet.barTicks() - kEighth, m_sheet.key(7), 92);
    }
  }
}

} // namespace

void writeMelody(SongSheet& sheet) { MelodyWriter(sheet).write(); }

} // namespace music
