/*
 * Builds the common fields as a JSON object and writes a state as two-space indented text with a
 * final newline, returning writeFileAtomic's result.
 */
#include "platform/common/state_dump.h"

#include "platform/common/paths.h"

namespace platform {

nlohmann::json baseStateDump(const std::string& program, const std::string& version, uint64_t frames,
                             double clockMs) {
  return {{"program", program}, {"version", version}, {"frames", frames}, {"clockMs", clockMs}};
}

bool writeStateDump(const std::string& path, const nlohmann::json& state, std::string& error) {
  return writeFileAtomic(path, state.dump(2) + "\n", error);
}

} // namespace platform
