#include "tests/support/run_program.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace test_support {

ProgramResult runProgram(const std::string &program, const std::string &args) {
  return runCommand(std::string(GAMES_BIN_DIR) + "/" + program + " " + args);
}

ProgramResult runCommand(const std::string &command) {
  ProgramResult result;
  FILE *pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

} // namespace test_support
