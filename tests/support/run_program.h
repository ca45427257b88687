#pragma once
#include <string>

namespace test_support {

struct ProgramResult {
  int exitCode = -1;
  std::string output; // stdout and stderr together
  long peakRssKb = 0; // the program's largest resident set, in KiB
};

// Runs build/bin/<program> with `args` (a shell-quoted string) and waits.
ProgramResult runProgram(const std::string& program, const std::string& args);
// Runs a shell command line and waits; stderr is collected with stdout.
ProgramResult runCommand(const std::string& command);

} // namespace test_support
