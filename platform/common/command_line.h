#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace CLI { class App; }

namespace platform {

// The flags both programs share.
struct CommonOptions {
  bool windowed = false;
  bool headless = false;
  bool noDraw = false;
  bool autoplay = false;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string recordFile;
  std::string replayFile;
  std::string screenshotFile;
  int screenshotEvery = 0;
  std::string screenshotDir;
  std::string dumpStateFile;
  int memoryEvery = 0; // 0: no memory report
  int64_t frames = -1; // -1: until the player quits
};

void addCommonOptions(CLI::App& app, CommonOptions& options);

// Parses argv. Returns the exit code to leave with (help, version or a usage
// error, which prints the usage text and gives 2), or nothing to go on.
std::optional<int> parseCommandLine(CLI::App& app, CommonOptions& options, int argc, char** argv);

} // namespace platform
