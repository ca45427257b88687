#pragma once
#include <filesystem>

#include "platform/common/session.h"

namespace vorla {

struct LaunchOptions {
  bool autoplay = false;
  int games = 0; // with autoplay: stop after this many games (0 = never)
};

// The whole life of the program: start-up, the intro once, the frame loop
// with its phases, resolution changes and shutdown. Returns the exit code.
int Main(platform::Session& session, const std::filesystem::path& dataFolder, const LaunchOptions& launch);

} // namespace vorla
