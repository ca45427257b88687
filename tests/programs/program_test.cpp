// Both programs run as a player would start them, through their command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/image.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

std::string readText(const fs::path &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Program : public ::testing::TestWithParam<const char *> {
protected:
  // A fresh folder per test, so parallel runs never share files.
  fs::path scratch() {
    m_scratch.push_back(test_support::makeTempFolder("program_" + std::string(GetParam()) + "_" +
                                                     std::to_string(m_scratch.size())));
    return m_scratch.back();
  }
  void TearDown() override {
    std::error_code ec;
    for (const fs::path &dir : m_scratch) fs::remove_all(dir, ec);
  }

private:
  std::vector<fs::path> m_scratch;
};

TEST_P(Program, HelpListsEveryFlag) {
  const test_support::ProgramResult r = test_support::runProgram(GetParam(), "--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char *flag : {"--windowed", "--headless", "--no-draw", "--autoplay", "--seed", "--data", "--record",
                           "--replay", "--frames", "--screenshot", "--screenshot-every", "--dump-state", "--version"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST_P(Program, BadInputExitsWithTwoAndSaysWhy) {
  const fs::path dir = scratch();
  std::ofstream(dir / "bad.replay") << "replay " << GetParam() << " 0.1.0 seed 1\n0 clock 0\n0 mouse 1 2 three 4\n";
  struct Case {
    const char *name;
    std::string args;
    std::string expected;
  };
  const Case cases[] = {
      {"UnknownFlag", "--no-such-flag", "Usage"},
      {"MissingData", "--headless --frames 1 --data /nonexistent/data", "/nonexistent/data"},
      {"MalformedReplay", "--headless --replay " + (dir / "bad.replay").string(), "bad.replay:3:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::ProgramResult r = test_support::runProgram(GetParam(), c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
  const test_support::ProgramResult missing =
      test_support::runProgram(GetParam(), "--headless --data /nonexistent/data");
  EXPECT_NE(missing.output.find("./run"), std::string::npos) << "says how to build the data";
}

TEST_P(Program, HeadlessRunWritesFirstFrame) {
  const fs::path shot = scratch() / "first.png";
  fs::remove(shot);
  const test_support::ProgramResult r =
      test_support::runProgram(GetParam(), "--headless --frames 3 --screenshot " + shot.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  const platform::Image image = platform::loadPng(shot, error);
  ASSERT_FALSE(image.empty()) << error;
  // The generated picture is on screen: the frame is not one flat colour.
  const uint8_t *corner = image.at(0, 0);
  int differing = 0;
  for (int y = 0; y < image.height; y += 8)
    for (int x = 0; x < image.width; x += 8)
      differing += std::abs(image.at(x, y)[0] - corner[0]) + std::abs(image.at(x, y)[1] - corner[1]) > 60;
  EXPECT_GT(differing, 20);
}

TEST_P(Program, ReplayReproducesTheStateDump) {
  const fs::path dir = scratch();
  const std::string recording = (dir / "run.replay").string();
  const test_support::ProgramResult first =
      test_support::runProgram(GetParam(), "--headless --seed 5 --frames 40 --record " + recording + " --dump-state " +
                                               (dir / "a.json").string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const test_support::ProgramResult second = test_support::runProgram(
      GetParam(), "--no-draw --replay " + recording + " --dump-state " + (dir / "b.json").string());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string a = readText(dir / "a.json");
  EXPECT_NE(a.find("\"frames\": 40"), std::string::npos) << a;
  EXPECT_EQ(a, readText(dir / "b.json"));
}

// Offscreen GL has no real swap; unflushed frames once piled up there
// (vorla grew by about a megabyte a frame). The peak after 60 frames, long
// enough to have loaded everything (vorla's board is up by frame 40), and
// after 180 frames more must be nearly the same: one run reports both.
// AddressSanitizer holds freed memory back from reuse (256 MB by default) to
// catch late uses, so the later peak would be higher under it with nothing
// kept; the run gets a 1 MB quarantine, which the allowance covers. A build
// without it ignores the setting.
TEST_P(Program, HeadlessMemoryStaysFlat) {
  const std::string run = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:quarantine_size_mb=1\" exec " GAMES_BIN_DIR "/" +
                          std::string(GetParam()) + " --headless --autoplay --seed 3 --frames ";
  const test_support::ProgramResult r = test_support::runCommand(run + "240 --memory-every 60");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto peakAfter = [&](int frames) {
    const std::string line = ": peak memory after " + std::to_string(frames) + " frames: ";
    const size_t at = r.output.find(line);
    return at == std::string::npos ? -1L : std::atol(r.output.c_str() + at + line.size());
  };
  const long shortRun = peakAfter(60), longRun = peakAfter(240);
  ASSERT_GT(shortRun, 0) << r.output;
  ASSERT_GE(longRun, shortRun) << r.output;
  EXPECT_LE(longRun, r.peakRssKb) << "the report is the program's own peak";
  EXPECT_LT(longRun - shortRun, 6 * 1024)
      << "60 frames peak at " << shortRun << " KiB, 240 frames at " << longRun << " KiB";
}

INSTANTIATE_TEST_SUITE_P(BothGames, Program, ::testing::Values("vorla", "nibbla"));

} // namespace
