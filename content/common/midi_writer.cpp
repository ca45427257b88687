/*
 * Builds a MIDI file as a byte string. The Track methods store ready-made messages with a tick and
 * a rank; encode later sorts them, settles overlapping notes and turns ticks into distances from
 * the previous event. encodeMidiFile writes the file header and appends one encoded chunk per
 * track. Values that do not fit the format throw std::invalid_argument.
 */
#include "content/common/midi_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

namespace midi {
namespace {

void putBigEndian(std::string& out, uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Writes seven bits per byte, highest group first, with the top bit set on all but the last: 200
// gives 0x81 0x48. Zero still takes one byte, and the 28-bit limit keeps the groups within the
// four slots.
void putVariableLength(std::string& out, uint32_t value) {
  if (value > 0x0FFFFFFF) throw std::invalid_argument("MIDI delta time beyond 28 bits");
  char groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<char>(value & 0x7F);
    value >>= 7;
  } while (value);
  while (count > 1) out += static_cast<char>(groups[--count] | 0x80);
  out += groups[0];
}

std::string bytesOf(std::initializer_list<uint8_t> list) { return std::string(list.begin(), list.end()); }

// Data bytes stay below 128 because a set top bit marks a status byte in MIDI.
void checkData(uint8_t channel, uint8_t a, uint8_t b = 0) {
  if (channel > 15 || a > 127 || b > 127) throw std::invalid_argument("MIDI channel or data byte out of range");
}

} // namespace

Track::Track(std::string_view name) {
  std::string meta = bytesOf({0xFF, 0x03});
  putVariableLength(meta, static_cast<uint32_t>(name.size()));
  meta += name;
  add(0, 0, std::move(meta));
}

// The serial breaks ties of tick and rank, so events keep the order they were added in although
// std::sort is not stable.
void Track::add(uint32_t tick, uint8_t rank, std::string bytes) {
  m_events.push_back({tick, rank, static_cast<uint32_t>(m_events.size()), std::move(bytes)});
}

void Track::note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity) {
  checkData(channel, key, velocity);
  // In MIDI a note-on with velocity 0 means a note-off.
  if (velocity == 0) return;
  add(tick, 2, bytesOf({static_cast<uint8_t>(0x90 | channel), key, velocity}));
  // Ends at least one tick later, because at the same tick the release would sort before its own
  // note-on.
  add(tick + std::max<uint32_t>(length, 1), 1, bytesOf({static_cast<uint8_t>(0x80 | channel), key, 64}));
}

void Track::programChange(uint32_t tick, uint8_t channel, uint8_t program) {
  checkData(channel, program);
  add(tick, 0, bytesOf({static_cast<uint8_t>(0xC0 | channel), program}));
}

void Track::controlChange(uint32_t tick, uint8_t channel, uint8_t control, uint8_t value) {
  checkData(channel, control, value);
  add(tick, 0, bytesOf({static_cast<uint8_t>(0xB0 | channel), control, value}));
}

void Track::tempo(uint32_t tick, double bpm) {
  // 120 bpm gives 500000, stored as 07 A1 20; the message has room for three bytes.
  const auto micros = static_cast<uint32_t>(std::lround(60'000'000.0 / bpm));
  if (micros == 0 || micros > 0xFFFFFF) throw std::invalid_argument("tempo out of range");
  std::string meta = bytesOf({0xFF, 0x51, 0x03});
  putBigEndian(meta, micros, 3);
  add(tick, 0, std::move(meta));
}

void Track::timeSignature(uint32_t tick, uint8_t numerator, uint8_t denominator) {
  // The message holds the exponent, so 8 is stored as 3. A denominator of 6 also stops at 3, but 8
  // is not 6 and it throws.
  uint8_t power = 0;
  while ((1u << power) < denominator) ++power;
  if ((1u << power) != denominator) throw std::invalid_argument("time signature denominator is not a power of two");
  add(tick, 0, bytesOf({0xFF, 0x58, 0x04, numerator, power, 24, 8}));
}

std::string Track::encode(uint32_t endTick) const {
  std::vector<const Event*> order;
  for (const Event& event : m_events) order.push_back(&event);
  std::sort(order.begin(), order.end(), [](const Event* a, const Event* b) {
    if (a->tick != b->tick) return a->tick < b->tick;
    if (a->rank != b->rank) return a->rank < b->rank;
    return a->serial < b->serial;
  });
  std::string body;
  uint32_t now = 0;
  auto put = [&](uint32_t tick, std::string_view bytes) {
    // The unsigned difference relies on the sorted order, in which a tick is never below `now`.
    putVariableLength(body, tick - now);
    body += bytes;
    now = tick;
  };
  // A key struck again while it still sounds is released first, and the
  // release of the earlier note is dropped, so a key never sounds twice on
  // one channel (a synthesizer would leave one of the two hanging).
  std::map<std::pair<uint8_t, uint8_t>, int> droppedReleases;
  std::set<std::pair<uint8_t, uint8_t>> sounding;
  for (const Event* event : order) {
    const auto status = static_cast<uint8_t>(event->bytes[0]);
    const std::pair<uint8_t, uint8_t> key{static_cast<uint8_t>(status & 0x0F), static_cast<uint8_t>(event->bytes[1])};
    // Take notes of one key at ticks 0 and 50, both 100 long: at 50 a release goes out before the
    // second note-on, the release at 100 is skipped, and the one at 150 ends the key.
    if (event->rank == 2 && !sounding.insert(key).second) {
      put(event->tick, bytesOf({static_cast<uint8_t>(0x80 | key.first), key.second, 64}));
      ++droppedReleases[key];
    } else if (event->rank == 1) {
      if (droppedReleases[key] > 0) {
        --droppedReleases[key];
        continue;
      }
      sounding.erase(key);
    }
    put(event->tick, event->bytes);
  }
  // An endTick before the last event gives a distance of 0 instead of wrapping around.
  putVariableLength(body, std::max(endTick, now) - now);
  body += bytesOf({0xFF, 0x2F, 0x00});
  std::string chunk = "MTrk";
  putBigEndian(chunk, static_cast<uint32_t>(body.size()), 4);
  return chunk + body;
}

std::string encodeMidiFile(uint16_t ticksPerQuarter, const std::vector<Track>& tracks, uint32_t endTick) {
  // A division with its top bit set would mean SMPTE time, hence the limit of 32767 ticks.
  if (tracks.empty() || tracks.size() > 0xFFFF || ticksPerQuarter == 0 || ticksPerQuarter > 0x7FFF)
    throw std::invalid_argument("MIDI file needs 1..65535 tracks and 1..32767 ticks per quarter");
  std::string out = "MThd";
  putBigEndian(out, 6, 4);
  putBigEndian(out, 1, 2);
  putBigEndian(out, static_cast<uint32_t>(tracks.size()), 2);
  putBigEndian(out, ticksPerQuarter, 2);
  for (const Track& track : tracks) out += track.encode(endTick);
  return out;
}

} // namespace midi
