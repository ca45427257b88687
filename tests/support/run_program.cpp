#include "tests/support/run_program.h"

#include <array>
#include <cerrno>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

// Runs `command` through /bin/sh with its output collected, and waits.
ProgramResult runShell(const std::string& command) {
  ProgramResult result;
  int out[2];
  if (pipe(out) != 0) return result;
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) != 0;) {
    if (n > 0) result.output.append(buffer.data(), static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0)
    if (errno != EINTR) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakRssKb = usage.ru_maxrss;
  return result;
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::string& args) {
  // "exec" makes the shell become the program, so the child's usage is the program's own.
  return runShell("exec " + std::string(GAMES_BIN_DIR) + "/" + program + " " + args + " 2>&1");
}

ProgramResult runCommand(const std::string& command) {
  // In a subshell, so the command's own redirections apply before ours.
  return runShell("(" + command + ") 2>&1");
}

} // namespace test_support
