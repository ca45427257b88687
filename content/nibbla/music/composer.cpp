/*
 * Turns a style into a finished MIDI file by way of one shared SongSheet. The constructor expands
 * the form string into bars with chords and sets up a conductor track followed by one track per
 * part. After a length check, the part writers add their notes through SongSheet::note, using key
 * to turn scale degrees into MIDI keys. They all draw on the sheet's single random generator, so
 * the order in which they run, and the number of notes each writes, affects the result.
 */
#include "composer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "song_sheet.h"

namespace music {
namespace {

struct SectionShape {
  char letter;
  Section section;
  int bars;
};

// Other code relies on these lengths: the melody reads eight bars from the start of a verse,
// chorus or bridge, and the ending's notes are held for two.
constexpr SectionShape kSections[] = {{'I', Section::Intro, 4},  {'A', Section::Verse, 8}, {'B', Section::Chorus, 8},
                                      {'C', Section::Bridge, 8}, {'O', Section::Ending, 2}};

// How each part sits in the mix: channel volume, pan, reverb and chorus send.
struct PartMix {
  const char* name;
  uint8_t volume, pan, reverb, chorus;
};
// Indexed by Part, so the rows must keep the enum's order, as must programs in the constructor.
constexpr PartMix kMix[kPartCount] = {{"lead", 100, 64, 50, 20},
                                      {"comping", 74, 40, 45, 10},
                                      {"pad", 66, 88, 70, 30},
                                      {"bass", 100, 64, 15, 0},
                                      {"drums", 96, 64, 35, 0}};

// The longest song may run this long before the player's wait for silence
// (about three seconds) and still end within three minutes.
constexpr double kMaxSeconds = 175.0;
constexpr double kMinSeconds = 60.0;

} // namespace

uint8_t channelOf(Part part) { return part == kDrums ? midi::kDrumChannel : static_cast<uint8_t>(part); }

SongSheet::SongSheet(const SongStyle& style) : m_style(style), m_random(style.seed) {
  // Without a chorus, npos becomes -1, which matches no section, and no bar is marked.
  const int lastChorus = static_cast<int>(style.form.find_last_of('B'));
  for (size_t i = 0; i < style.form.size(); ++i) {
    const auto shape = std::find_if(std::begin(kSections), std::end(kSections),
                                    [&](const SectionShape& s) { return s.letter == style.form[i]; });
    if (shape == std::end(kSections)) throw std::invalid_argument("unknown section letter in song form " + style.form);
    for (int bar = 0; bar < shape->bars; ++bar) {
      // Four-chord progressions repeat within eight-bar sections. The ending matches none of the
      // cases and stays on the tonic, 0.
      int chord = 0;
      if (shape->section == Section::Intro || shape->section == Section::Verse) chord = style.verse[bar % 4];
      if (shape->section == Section::Chorus) chord = style.chorus[bar % 4];
      if (shape->section == Section::Bridge) chord = style.bridge[bar % 4];
      m_bars.push_back({shape->section, bar, shape->bars, chord, static_cast<int>(i) == lastChorus});
    }
  }

  midi::Track conductor("conductor");
  conductor.tempo(0, style.bpm);
  conductor.timeSignature(0, static_cast<uint8_t>(style.beatsPerBar), 4);
  m_tracks.push_back(std::move(conductor));
  const uint8_t programs[kPartCount] = {style.lead, style.comp, style.pad, style.bass, 0};
  for (int part = 0; part < kPartCount; ++part) {
    midi::Track track(kMix[part].name);
    const uint8_t channel = channelOf(static_cast<Part>(part));
    track.programChange(0, channel, programs[part]);
    // Channel volume follows 40 log10(value / 127) dB in General MIDI.
    const double volume = kMix[part].volume * std::pow(10.0, style.levelDb / 40.0);
    // At -6 dB a volume of 100 becomes 71; at +6 dB it would be 141 and is held at 127, the
    // largest controller value.
    track.controlChange(0, channel, 7, static_cast<uint8_t>(std::clamp(std::lround(volume), 1L, 127L)));
    track.controlChange(0, channel, 10, kMix[part].pan);
    track.controlChange(0, channel, 91, kMix[part].reverb);
    track.controlChange(0, channel, 93, kMix[part].chorus);
    m_tracks.push_back(std::move(track));
  }
}

int SongSheet::key(int degree, int octaveShift) const {
  // Division rounding down, so negative degrees still index the scale from 0 to 6: degree -1 gives
  // octave -1 and index 6.
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return m_style.tonic + 12 * (octave + octaveShift) + m_style.scale[static_cast<size_t>(degree - octave * 7)];
}

uint32_t SongSheet::swung(uint32_t tick) const {
  // Moves the off-beat from 240 to 320 ticks, two thirds of the beat. Sixteenths at 120 and 360
  // stay put.
  if (m_style.swing && tick % kTicksPerQuarter == kEighth) return tick + kEighth / 3;
  return tick;
}

void SongSheet::note(Part part, uint32_t tick, uint32_t length, int key, int velocity) {
  const uint32_t start = swung(tick);
  const uint32_t shift = start - tick;
  // The delay is taken off the length, so the note still ends on time: 240 ticks at 240 become 160
  // at 320. Comparing first avoids unsigned wraparound.
  length = length > shift + 10 ? length - shift : 10;
  velocity += static_cast<int>(m_random.below(9)) - 4;
  // Track 0 is the conductor, hence the + 1. Velocity stays above 0 because MIDI reads a note-on
  // at 0 as a note-off.
  m_tracks[static_cast<size_t>(part) + 1].note(start, length, channelOf(part),
                                               static_cast<uint8_t>(std::clamp(key, 0, 127)),
                                               static_cast<uint8_t>(std::clamp(velocity, 1, 127)));
}

ComposedSong composeSong(const SongStyle& style) {
  SongSheet sheet(style);
  // At 120 bpm in four, a bar takes two seconds, so a form needs at least 30 bars to pass.
  if (sheet.seconds() < kMinSeconds || sheet.seconds() > kMaxSeconds)
    throw std::invalid_argument("song form " + style.form + " runs " + std::to_string(sheet.seconds()) + " s");
  writeMelody(sheet);
  writeComping(sheet);
  writePad(sheet);
  writeBass(sheet);
  writeDrums(sheet);
  return {midi::encodeMidiFile(kTicksPerQuarter, sheet.tracks(), sheet.endTick()), sheet.seconds()};
}

} // namespace music
