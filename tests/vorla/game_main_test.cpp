// The program as a player or a script starts it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string output;
};

Result RunVorla(const std::string& args) {
  const std::string command = std::string(GAMES_BIN_DIR) + "/vorla " + args + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

TEST(VorlaProgram, GamesPrintsOneLinePerGameAndASummary) {
  const Result r = RunVorla("--no-draw --games 3 --seed 9");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Count(r.output, "\ngame ") + (r.output.rfind("game ", 0) == 0 ? 1 : 0), 3u) << r.output;
  EXPECT_NE(r.output.find("summary: 3 games"), std::string::npos) << r.output;
}

TEST(VorlaProgram, SameSeedSameGames) {
  EXPECT_EQ(RunVorla("--no-draw --games 2 --seed 4").output, RunVorla("--no-draw --games 2 --seed 4").output);
}

TEST(VorlaProgram, DamagedDataFilesStopStartUpNamingTheFile) {
  const fs::path source = fs::path(GAMES_DATA_DIR) / "vorla";
  const fs::path copy = fs::temp_directory_path() / "vorla_damaged_data";
  struct Case {
    const char* name;
    const char* file;
    std::string contents; // empty: the file is removed
  } cases[] = {
      {"ShortLookup", "data/Data1.vrl", "short"},
      {"MissingLists", "data/HexCode800.vrl", ""},
      {"ShortConfig", "Config.vrl", "\"Music\",3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(copy);
    fs::copy(source, copy, fs::copy_options::recursive);
    fs::remove(copy / c.file);
    if (!c.contents.empty()) std::ofstream(copy / c.file) << c.contents;
    const Result r = RunVorla("--no-draw --frames 5 --data " + copy.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(fs::path(c.file).filename().string()), std::string::npos) << r.output;
  }
  fs::remove_all(copy);
}

TEST(VorlaProgram, DumpHoldsTheGameState) {
  const fs::path dump = fs::temp_directory_path() / "vorla_dump_test.json";
  const Result r = RunVorla("--no-draw --autoplay --frames 2000 --seed 2 --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dump);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* field : {"\"GameMode\"", "\"TurnFlags\"", "\"Round\"", "\"CurrentPlayer\"", "\"BallsOnBoard\"",
                            "\"Exists\"", "\"Owner\"", "\"Capacity\"", "\"Item\"", "\"FireSlot\"", "\"Links\""})
    EXPECT_NE(text.find(field), std::string::npos) << field;
}

} // namespace
