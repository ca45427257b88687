#pragma once
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/input_event.h"

namespace platform {

// The recording of one run: a header naming the program, its version and the
// seed, then one line per event, each starting with its frame number:
//
//   replay vorla 0.1.0 seed 42
//   0 clock 0
//   0 mouse 400 300 0 0
//   3 button left down
//   3 key F2 down shift
//   7 text Hello%20world
//   9 window close
//
// Every frame has a clock line, so a replay reproduces the times as well.
struct ReplayFrame {
  uint64_t frame = 0;
  double clockMs = 0.0;
  std::vector<InputEvent> events;
};

struct Replay {
  std::string program;
  std::string version;
  uint64_t seed = 0;
  std::vector<ReplayFrame> frames;
};

class ReplayError : public std::runtime_error {
public:
  ReplayError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), m_line(line) {}
  int line() const { return m_line; }

private:
  int m_line;
};

// Parses a whole recording; throws ReplayError naming the line on bad input.
Replay parseReplay(std::string_view text, const std::string& fileName);

std::string formatReplayHeader(const std::string& program, const std::string& version, uint64_t seed);
std::string formatReplayFrame(const ReplayFrame& frame);

// Appends frames to a recording as they happen, so a crash keeps what came before.
class ReplayWriter {
public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  bool open(const std::string& path, const std::string& program, const std::string& version, uint64_t seed);
  void write(const ReplayFrame& frame);
  bool isOpen() const { return m_file != nullptr; }

private:
  std::FILE* m_file = nullptr;
};

} // namespace platform
