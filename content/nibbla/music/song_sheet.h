#pragma once
// The shared frame every part writes into: the style, the tick grid, one
// track per part, and the harmony of each bar.
#include <cstdint>
#include <vector>

#include "content/common/midi_writer.h"
#include "platform/common/random.h"
#include "song_style.h"

namespace music {

inline constexpr uint32_t kTicksPerQuarter = 480;
inline constexpr uint32_t kEighth = kTicksPerQuarter / 2;
inline constexpr uint32_t kSixteenth = kTicksPerQuarter / 4;

enum class Section { Intro, Verse, Chorus, Bridge, Ending };

// One bar of the form: its section, its place in that section, and the
// chord root (a scale degree) it stands on.
struct Bar {
  Section section;
  int indexInSection;
  int sectionBars;
  int chord;
  bool lastChorus;  // the final chorus, where the lead is doubled
};

// Channels and the track of each part.
enum Part { kLead = 0, kComp = 1, kPad = 2, kBass = 3, kDrums = 4, kPartCount = 5 };

class SongSheet {
public:
  explicit SongSheet(const SongStyle& style);

  const SongStyle& style() const { return m_style; }
  const std::vector<Bar>& bars() const { return m_bars; }
  uint32_t barTicks() const { return static_cast<uint32_t>(m_style.beatsPerBar) * kTicksPerQuarter; }
  uint32_t barStart(size_t bar) const { return static_cast<uint32_t>(bar) * barTicks(); }
  uint32_t endTick() const { return barStart(m_bars.size()); }
  double seconds() const { return m_bars.size() * m_style.beatsPerBar * 60.0 / m_style.bpm; }
  platform::Random& random() { return m_random; }

  // MIDI key of a scale degree (any integer; 7 is the tonic an octave up)
  // counted from `octaveShift` octaves around the tonic.
  int key(int degree, int octaveShift = 0) const;
  // Places a note on `part`, with swing applied to off-beat eighths and a
  // little variation in velocity.
  void note(Part part, uint32_t tick, uint32_t length, int key, int velocity);

  std::vector<midi::Track>& tracks() { return m_tracks; }

private:
  uint32_t swung(uint32_t tick) const;

  SongStyle m_style;
  std::vector<Bar> m_bars;
  std::vector<midi::Track> m_tracks;
  platform::Random m_random;
};

uint8_t channelOf(Part part);

// The parts, each writing its notes over the whole form.
void writeMelody(SongSheet& sheet);
void writeDrums(SongSheet& sheet);
void writeBass(SongSheet& sheet);
void writePad(SongSheet& sheet);
void writeComping(SongSheet& sheet);

} // namespace music
