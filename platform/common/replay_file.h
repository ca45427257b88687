#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/atomic_file.h"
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

// Writes a recording frame by frame into a temporary file beside `path` and
// puts it in place, whole, when closed: an existing recording is never
// emptied or cut short. A crash leaves every frame so far in the temporary
// file (temporaryPath).
class ReplayWriter {
public:
  bool open(const std::string& path, const std::string& program, const std::string& version, uint64_t seed,
            std::string& error);
  void write(const ReplayFrame& frame);
  // Replaces the recording at `path`; false (with `error`) when a write failed.
  bool close(std::string& error);
  bool isOpen() const { return m_file.isOpen(); }
  const std::filesystem::path& temporaryPath() const { return m_file.temporaryPath(); }

private:
  AtomicFile m_file;
  std::string m_error; // the first failed write, reported by close
};

} // namespace platform
