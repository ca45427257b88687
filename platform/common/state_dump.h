#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The fields every state dump starts with; games add their own.
nlohmann::json baseStateDump(const std::string& program, const std::string& version, uint64_t frames,
                             double clockMs);

bool writeStateDump(const std::string& path, const nlohmann::json& state, std::string& error);

} // namespace platform
