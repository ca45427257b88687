/*
 * Checks the roff text made from a program's command-line options, and the flag that prints it.
 * The first test builds an app with one option for each formatting case and searches the generated
 * text. The second goes through the real command-line parsing and compares the captured output
 * with the same generator.
 */
#include "platform/common/man_options.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include "platform/common/command_line.h"

namespace platform {
namespace {

TEST(ManOptions, ListsWhatHelpListsInRoff) {
  CLI::App app{"test program", "test"};
  int count = 0;
  bool quiet = false;
  std::string file, hidden;
  app.add_option("FILE", file, "the file to read")->required();
  app.add_option("--count", count, "how many, at least 1");
  app.add_flag("-q,--quiet", quiet, ".starts with a dot and has a \\ backslash");
  // An empty group name is how CLI11 hides an option from its help.
  app.add_option("--secret", hidden, "not for people")->group("");
  addManOptionsFlag(app);
  const std::string roff = manPageOptions(app);

  struct Case {
    const char* name;
    const char* text;
  };
  // Dashes are written as \- and a backslash as \e. A line starting with a dot would be read as a
  // roff request, so \& goes in front of it.
  const Case listed[] = {
      {"Help", ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint this help message and exit\n"},
      {"Positional", ".TP\n\\fIFILE\\fR \\fITEXT REQUIRED\\fR\nthe file to read\n"},
      {"Argument", ".TP\n\\fB\\-\\-count\\fR \\fIINT\\fR\nhow many, at least 1\n"},
      {"Escapes", "\\fB\\-\\-quiet\\fR\n\\&.starts with a dot and has a \\e backslash\n"},
  };
  for (const Case& c : listed) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(roff.find(c.text), std::string::npos) << roff;
  }
  EXPECT_EQ(roff.find("secret"), std::string::npos) << "hidden from --help, so from the page";
  // The flag added above is left out of the page too. The search uses the escaped dash, since the
  // plain spelling could not match.
  EXPECT_EQ(roff.find("man\\-options"), std::string::npos);
}

TEST(ManOptions, FlagPrintsThePageOptionsAndExitsWithZero) {
  CLI::App app{"test program", "test"};
  CommonOptions options;
  addCommonOptions(app, options);
  // Writable arrays, because argv holds char* and string literals are const.
  char program[] = "test", flag[] = "--man-options";
  char* argv[] = {program, flag};
  testing::internal::CaptureStdout();
  const std::optional<int> exitCode = parseCommandLine(app, options, 2, argv);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_EQ(*exitCode, 0);
  EXPECT_EQ(printed, manPageOptions(app));
  EXPECT_NE(printed.find("\\fB\\-\\-screenshot\\-every\\fR \\fIK DIR"), std::string::npos) << printed;
}

} // namespace
} // namespace platform
