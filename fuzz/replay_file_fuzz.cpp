// Feeds arbitrary bytes to the replay-file reader: it must either parse or
// throw ReplayError, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/common/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const platform::Replay replay =
        platform::parseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
    for (const platform::ReplayFrame& frame : replay.frames) (void)platform::formatReplayFrame(frame);
  } catch (const platform::ReplayError&) {
  }
  return 0;
}
