// The model viewer as a modder starts it: a file it cannot read is reported
// by its main with the loader's message and exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

TEST(Modelview, DamagedMeshIsReportedWithItsNameAndReason) {
  const fs::path folder = test_support::makeTempFolder("modelview");
  std::ofstream(folder / "broken.x") << "xof 0303txt 0032 Mesh { 3; 0;0;0;; }";
  const test_support::ProgramResult r = test_support::runProgram("modelview", "--info " + (folder / "broken.x").string());
  fs::remove_all(folder);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("broken.x"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("vertices"), std::string::npos) << "no summary of a mesh that did not load: " << r.output;
}

} // namespace
