/*
 * Walks the file's bytes once from front to back: the header gives the format, division and track
 * count, then each track adds its notes and end tick, while tempo changes from all tracks go into
 * one list. The helpers share one read position, so they must be called in file order, and read()
 * works once per reader. Broken structure throws std::runtime_error, so no partial result is
 * returned.
 */
#pragma once
// A reader for the parts of a Standard MIDI File the song checks look at.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nibbla::test {

// The parts of a Standard MIDI File these checks look at.
struct MidiFile {
  struct Note {
    uint32_t tick;
    uint8_t channel, key;
    bool on;
  };
  int format = -1;
  int division = 0;
  std::vector<std::vector<Note>> tracks;
  std::vector<uint32_t> endTicks;  // where each track's end-of-track stands
  std::vector<std::pair<uint32_t, uint32_t>> tempos;  // (tick, microseconds per beat), in track order

  // When `tick` sounds, from the tempo changes (120 beats a minute before the first).
  double seconds(uint32_t tick) const {
    auto changes = tempos;
    // The list is in track order, so it is sorted by tick first; being stable, the sort lets the
    // change read last win among those on the same tick.
    std::stable_sort(changes.begin(), changes.end(), [](auto a, auto b) { return a.first < b.first; });
    double micros = 0.0;
    uint32_t at = 0, perBeat = 500000;
    for (const auto& [changeTick, changePerBeat] : changes) {
      if (changeTick >= tick) break;
      // With 480 ticks and 500000 microseconds per beat, 960 ticks give 1000000 microseconds, one
      // second. The division must not be zero.
      micros += double(changeTick - at) * perBeat / division;
      at = changeTick;
      perBeat = changePerBeat;
    }
    return (micros + double(tick - at) * perBeat / division) / 1e6;
  }
};

class MidiReader {
public:
  // Keeps a reference, so the vector must outlive the reader.
  explicit MidiReader(const std::vector<std::byte>& bytes) : m_bytes(bytes) {}

  MidiFile read() {
    MidiFile file;
    expectTag("MThd");
    if (number(4) != 6) throw std::runtime_error("header length is not 6");
    file.format = static_cast<int>(number(2));
    const uint32_t trackCount = number(2);
    file.division = static_cast<int>(number(2));
    for (uint32_t t = 0; t < trackCount; ++t) {
      expectTag("MTrk");
      const uint32_t length = number(4);
      const size_t end = m_at + length;
      if (end > m_bytes.size()) throw std::runtime_error("track runs past the file");
      file.tracks.emplace_back();
      file.endTicks.push_back(readTrack(end, file.tracks.back(), file.tempos));
    }
    if (m_at != m_bytes.size()) throw std::runtime_error("bytes after the last track");
    return file;
  }

private:
  uint8_t byte() {
    if (m_at >= m_bytes.size()) throw std::runtime_error("file ends inside an event");
    return static_cast<uint8_t>(m_bytes[m_at++]);
  }
  // Big-endian: the bytes 0x01 0xE0 give 480.
  uint32_t number(int size) {
    uint32_t value = 0;
    while (size--) value = value << 8 | byte();
    return value;
  }
  // Seven bits per byte, highest group first, with the top bit set on all but the last byte: 0x83
  // 0x60 gives 3 * 128 + 96 = 480.
  uint32_t variable() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    throw std::runtime_error("variable-length number longer than four bytes");
  }
  void expectTag(const char* tag) {
    for (int i = 0; i < 4; ++i)
      if (byte() != static_cast<uint8_t>(tag[i])) throw std::runtime_error(std::string("missing ") + tag);
  }
  // Returns the tick of the end-of-track event, which must come last.
  uint32_t readTrack(size_t end, std::vector<MidiFile::Note>& notes, std::vector<std::pair<uint32_t, uint32_t>>& tempos) {
    uint32_t tick = 0;
    while (m_at < end) {
      tick += variable();
      const uint8_t status = byte();
      if (status == 0xFF) {
        const uint8_t type = byte();
        const uint32_t length = variable();
        if (type == 0x51 && length == 3) tempos.emplace_back(tick, number(3));
        else m_at += length;
        if (type == 0x2F) {
          if (m_at != end) throw std::runtime_error("events after end-of-track");
          return tick;
        }
      } else if ((status & 0xE0) == 0x80) {  // note-off or note-on
        const uint8_t key = byte(), velocity = byte();
        // A note-on with velocity 0 is stored as a note-off.
        notes.push_back({tick, static_cast<uint8_t>(status & 0x0F), key, (status & 0xF0) == 0x90 && velocity > 0});
      } else if ((status & 0xF0) == 0xB0) {
        m_at += 2;
      } else if ((status & 0xF0) == 0xC0) {
        m_at += 1;
      } else {
        // A data byte where a status byte belongs also ends up here, so running status is
        // rejected.
        throw std::runtime_error("unexpected status byte " + std::to_string(status));
      }
    }
    throw std::runtime_error("track without end-of-track");
  }

  const std::vector<std::byte>& m_bytes;
  size_t m_at = 0;
};

} // namespace nibbla::test
