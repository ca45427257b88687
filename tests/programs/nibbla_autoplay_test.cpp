// The hero bot plays nibbla from a new game, as the attract mode does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(NibblaAutoplay, TheBotClearsTheFirstLevel) {
  const auto dump = test_support::makeTempFolder("nibbla_autoplay") / "state.json";
  // No drawing: the rules run exactly as in a drawn game, only faster.
  const test_support::ProgramResult r =
      test_support::runProgram("nibbla", "--autoplay --no-draw --seed 1 --frames 12000 --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_GE(state.at("level").get<int>(), 2) << state.dump(2);
}

} // namespace
