// The drum part on the percussion channel: one bar of pattern per groove,
// written as a step string per instrument (sixteenths; X accent, x normal,
// o ghost). The intro starts with the time-keeping line alone, sections
// open with a crash, the bridge thins out to kick and time, and the last
// bar of each section ends with a fill into the next.
#include <string_view>
#include <vector>

#include "song_sheet.h"

namespace music {
namespace {

// General MIDI percussion keys; the value is passed to SongSheet::note as the key.
enum Drum : int {
  kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kLowTom = 45, kClosedHat = 42, kPedalHat = 44,
  kOpenHat = 46, kMidTom = 47, kCrash = 49, kHighTom = 50, kRide = 51, kTambourine = 54
};

struct Line {
  Drum drum;
  std::string_view steps;
};

// The instruments that play alone at the start of the intro and carry on unthinned through the
// bridge.
bool keepsTime(Drum drum) { return drum == kClosedHat || drum == kPedalHat || drum == kOpenHat || drum == kRide; }

// Strings hold one character per sixteenth: 16 for a four-beat bar and 12 for the waltz. The lines
// of a groove sound together.
std::vector<Line> pattern(Groove groove) {
  switch (groove) {
  case Groove::Rock:
    return {{kKick, "X.......X.x....."}, {kSnare, "....X.......X..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}};
  case Groove::Funk:
    return {{kKick, "X..x..x...x..x.."}, {kSnare, "....X..o.o..X..o"}, {kClosedHat, "xoxoxoxoxoxoxoxo"}};
  case Groove::Pop:
    return {{kKick, "X.....x...X....."},
            {kSnare, "....X.......X..."},
            {kClosedHat, "x.x.x.x.x.x.x.x."},
            {kTambourine, "....x.......x..."}};
  case Groove::HalfTime:
    return {{kKick, "X.........x....."}, {kSnare, "........X......."}, {kClosedHat, "x.x.x.x.x.x.x.x."}};
  case Groove::FourOnFloor:
    return {{kKick, "X...X...X...X..."},
            {kClap, "....X.......X..."},
            {kClosedHat, "x...x...x...x..."},
            {kOpenHat, "..x...x...x...x."}};
  case Groove::Waltz:
    return {{kKick, "X..........."}, {kSideStick, "....x...x..."}, {kClosedHat, "x.x.x.x.x.x."}};
  case Groove::Ballad:
    return {{kKick, "X.......x.....x."}, {kSideStick, "....x.......x..."}, {kRide, "x.x.x.x.x.x.x.x."}};
  case Groove::Shuffle:
    // Written straight: when the style sets swing, SongSheet::note delays steps 2, 6, 10 and 14,
    // which gives the uneven eighths.
    return {{kKick, "X.......X......."}, {kSnare, "....X.......X..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}};
  case Groove::Drive:
    return {{kKick, "X.x...X.X.x...x."}, {kSnare, "....X.......X..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}};
  case Groove::Brush:
    return {{kKick, "o.......o......."}, {kPedalHat, "....x.......x..."}, {kRide, "x...x.x.x...x.x."}};
  case Groove::Electro:
    return {{kKick, "X..x..x...X....."},
            {kClap, "....X.......X..."},
            {kClosedHat, "xx.xxx.xxx.xxx.x"},
            {kOpenHat, "..x...x...x...x."}};
  }
  // Reached only by a value outside the enum; the song then has just crashes, fills and the
  // closing hit.
  return {};
}

// Zero stands for a rest, and writeDrums skips it. It must not reach SongSheet::note, which would
// raise it to an audible velocity.
int velocityOf(char step) { return step == 'X' ? 112 : step == 'x' ? 90 : step == 'o' ? 50 : 0; }

// Grooves whose crashes and fills are played more quietly.
bool soft(Groove groove) { return groove == Groove::Ballad || groove == Groove::Brush || groove == Groove::Waltz; }

} // namespace

void writeDrums(SongSheet& sheet) {
  const std::vector<Line> lines = pattern(sheet.style().groove);
  const int steps = sheet.style().beatsPerBar * 4;
  const int fillVelocity = soft(sheet.style().groove) ? 60 : 96;
  const auto& bars = sheet.bars();
  for (size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const uint32_t start = sheet.barStart(b);
    auto hit = [&](int step, int drum, int velocity) {
      sheet.note(kDrums, start + static_cast<uint32_t>(step) * kSixteenth, kSixteenth, drum, velocity);
    };
    // The ending is a single crash and kick on its first beat, left to ring under the held tonic.
    if (bar.section == Section::Ending) {
      if (bar.indexInSection == 0) {
        hit(0, kCrash, 104);
        hit(0, kKick, 108);
      }
      continue;
    }
    const bool fill = bar.indexInSection == bar.sectionBars - 1;
    // The pattern stops where the fill begins. In a four-beat bar that is step 8 at the end of a
    // chorus and step 12 elsewhere; without a fill it equals steps, so the whole bar plays.
    const int fillStart = fill ? steps - (bar.section == Section::Chorus ? 8 : 4) : steps;
    if (bar.indexInSection == 0 && bar.section != Section::Intro) hit(0, kCrash, soft(sheet.style().groove) ? 80 : 104);
    for (const Line& line : lines) {
      const bool timeOnly = bar.section == Section::Intro && bar.indexInSection < 2;
      // Only the first half of the bridge is thinned; the full pattern returns at its fifth bar.
      const bool thin = bar.section == Section::Bridge && bar.indexInSection < 4;
      if (timeOnly && !keepsTime(line.drum)) continue;
      // Both limits are needed: a fill may cut the pattern short, and a 12-step string may be
      // shorter than the bar.
      for (int step = 0; step < fillStart && step < static_cast<int>(line.steps.size()); ++step) {
        const int velocity = velocityOf(line.steps[static_cast<size_t>(step)]);
        if (velocity == 0) continue;
        // Of the instruments that don't keep time, only a kick on the first step survives.
        if (thin && !keepsTime(line.drum) && !(line.drum == kKick && step == 0)) continue;
        hit(step, line.drum, velocity);
      }
    }
    // A fill: snare then toms falling, one per sixteenth.
    static constexpr int kFillDrums[] = {kSnare, kSnare, kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom};
    // A four-step fill starts at index 4 and plays mid, mid, low, low; an eight-step fill uses the
    // whole table, so i stays within 0 to 7. Even steps are 8 louder. Without a fill the loop
    // doesn't run.
    for (int step = fillStart, i = (steps - fillStart == 4) ? 4 : 0; step < steps; ++step, ++i)
      hit(step, kFillDrums[i], fillVelocity + (step % 2 == 0 ? 8 : 0));
  }
}

} // namespace music
