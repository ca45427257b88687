#pragma once
// Standard MIDI Files (type 1): one track of events per part, written with
// running status off and delta times as variable-length quantities.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace midi {

// The General MIDI percussion channel (channel 10, counted from 1).
inline constexpr uint8_t kDrumChannel = 9;

// One track's events in ticks; they may be added in any order.
class Track {
public:
  explicit Track(std::string_view name);

  // A note from `tick` for `length` ticks (at least 1).
  void note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
  void programChange(uint32_t tick, uint8_t channel, uint8_t program);
  void controlChange(uint32_t tick, uint8_t channel, uint8_t control, uint8_t value);
  // Microseconds per quarter note from `bpm`.
  void tempo(uint32_t tick, double bpm);
  // `denominator` is the note value (4 = quarter).
  void timeSignature(uint32_t tick, uint8_t numerator, uint8_t denominator);

  // The MTrk chunk: events in time order, at one tick controls before
  // note-offs before note-ons (so a repeated key is released before it
  // sounds again), closed by end-of-track at `endTick` or at the last event,
  // whichever is later. Notes of one key and channel that overlap are cut
  // where the later one starts.
  std::string encode(uint32_t endTick) const;

private:
  struct Event {
    uint32_t tick;
    uint8_t rank;  // order at one tick: 0 meta and controls, 1 note-off, 2 note-on
    uint32_t serial;
    std::string bytes;
  };
  void add(uint32_t tick, uint8_t rank, std::string bytes);

  std::vector<Event> m_events;
};

// A type-1 file of `tracks` at `ticksPerQuarter`; every track ends at `endTick`.
std::string encodeMidiFile(uint16_t ticksPerQuarter, const std::vector<Track>& tracks, uint32_t endTick);

} // namespace midi
