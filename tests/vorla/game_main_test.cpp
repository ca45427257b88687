// The program as a player or a script starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/common/image.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/vorla/small_window.h"

namespace {
namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string &text, const std::string &word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

TEST(VorlaProgram, GamesPrintsOneLinePerGameAndASummary) {
  const test_support::ProgramResult r = test_support::runProgram("vorla", "--no-draw --games 3 --seed 9");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A game line at the very start of the output has no newline before it, so the rfind adds it:
  // three lines from the first character on give 2 + 1 = 3.
  EXPECT_EQ(Count(r.output, "\ngame ") + (r.output.rfind("game ", 0) == 0 ? 1 : 0), 3u) << r.output;
  EXPECT_NE(r.output.find("summary: 3 games"), std::string::npos) << r.output;
}

TEST(VorlaProgram, SameSeedSameGames) {
  // The whole output is compared, so anything that varies between runs, such as a time or a
  // temporary path, must stay out of what the program prints here.
  EXPECT_EQ(test_support::runProgram("vorla", "--no-draw --games 2 --seed 4").output,
            test_support::runProgram("vorla", "--no-draw --games 2 --seed 4").output);
}

TEST(VorlaProgram, DamagedDataFilesStopStartUpNamingTheFile) {
  const fs::path source = fs::path(GAMES_DATA_DIR) / "vorla";
  const fs::path copy = test_support::makeTempFolder("vorla_damaged_data");
  struct Case {
    const char *name;
    const char *file;
    std::string contents; // empty: the file is removed
  } cases[] = {
      {"ShortLookup", "data/Data1.vrl", "short"},
      {"MissingLists", "data/HexCode800.vrl", ""},
      {"ShortConfig", "Config.vrl", "\"Music\",3\n"},
      {"MissingSound", "Sounds/Snd_Ball.wav", ""},
      // Read only on F2 or when a game begins: still checked at start-up.
      {"MissingOtherResolutionLists", "data/HexCode1024.vrl", ""},
      {"MissingBackdrop", "images/backdrop/backdrop3.bmp", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a whole tree again; otherwise the damage of the case before would
    // still be there and could be the file that gets named.
    fs::remove_all(copy);
    test_support::linkTree(source, copy);
    // The entry is removed even when new contents follow: opening it for writing as it stands
    // could write through a link into the built data that other tests read.
    fs::remove(copy / c.file);
    if (!c.contents.empty()) std::ofstream(copy / c.file) << c.contents;
    const test_support::ProgramResult r =
        test_support::runProgram("vorla", "--no-draw --frames 5 --data " + copy.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Only the last part of the path is looked for, "Data1.vrl" for "data/Data1.vrl", so the
    // message may spell the folder in its own way.
    EXPECT_NE(r.output.find(fs::path(c.file).filename().string()), std::string::npos) << r.output;
  }
  fs::remove_all(copy);
}

TEST(VorlaProgram, DumpHoldsTheGameState) {
  const fs::path dump = test_support::makeTempFolder("vorla_dump") / "state.json";
  const test_support::ProgramResult r =
      test_support::runProgram("vorla", "--no-draw --autoplay --frames 2000 --seed 2 --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dump);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The names are searched for with their quotes, as JSON keys; their values are not checked.
  for (const char *field : {"\"GameMode\"", "\"TurnFlags\"", "\"Round\"", "\"CurrentPlayer\"", "\"BallsOnBoard\"",
                            "\"Exists\"", "\"Owner\"", "\"Capacity\"", "\"Item\"", "\"FireSlot\"", "\"Links\""})
    EXPECT_NE(text.find(field), std::string::npos) << field;
}

// A file that cannot be opened gives an empty string, which the JSON parser rejects with an
// exception, so a missing dump still fails the tests that parse it.
std::string ReadText(const fs::path &path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(VorlaProgram, F2OnTheSetupScreenSwitchesResolutionAndBack) {
  const fs::path dir = test_support::makeTempFolder("vorla_f2");
  fs::create_directories(dir);
  // Frames at 60 per second; a click skips the intro, then F2 twice. The
  // picture is scaled into a small window: only the layout is checked.
  const auto script = [&](int presses) {
    // Opening the file again empties it, and leaving the lambda closes it, so the program started
    // next reads one complete script.
    std::ofstream replay(dir / "f2.replay");
    replay << "replay vorla " << GAMES_VERSION << " seed 1\n";
    for (int frame = 0; frame < 100; ++frame) {
      // Each frame carries its own time in milliseconds: the click begins at frame 30 (500 ms),
      // the F2 presses come at frame 50 (about 833 ms) and frame 75 (1250 ms).
      replay << frame << " clock " << frame * 1000.0 / 60 << "\n";
      if (frame == 30) replay << frame << " button left down\n";
      if (frame == 32) replay << frame << " button left up\n";
      if ((frame == 50 && presses >= 1) || (frame == 75 && presses >= 2)) replay << frame << " key F2 down\n";
    }
  };
  struct Case {
    int presses, width, height;
  } cases[] = {{1, 1024, 768}, {2, 800, 600}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.presses);
    script(c.presses);
    const test_support::ProgramResult r =
        test_support::runProgram("vorla", std::string(vorla_test::kSmallWindow) + " --replay " +
                                              (dir / "f2.replay").string() + " --dump-state " +
                                              (dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = nlohmann::json::parse(ReadText(dir / "dump.json"));
    EXPECT_EQ(dump["ScreenWidth"], c.width);
    EXPECT_EQ(dump["ScreenHeight"], c.height);
    EXPECT_EQ(dump["GameMode"], 4) << "back on the set-up screen";
    // Elements 0 and 2 are the view's left and right edges; their distance must follow the new
    // width, not only the ScreenWidth field.
    EXPECT_EQ(dump["View"][2].get<int>() - dump["View"][0].get<int>(), c.width) << "the view is rebuilt";
  }
}

TEST(VorlaProgram, WindowSizeTakesThePictureScaledAndLetterboxed) {
  const fs::path dir = test_support::makeTempFolder("vorla_window_size");
  fs::create_directories(dir);
  const test_support::ProgramResult r = test_support::runProgram(
      "vorla", "--headless --window-size 200x100 --frames 30 --screenshot " + (dir / "shot.png").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  const platform::Image image = platform::loadPng(dir / "shot.png", error);
  // The sizes are asserted before the pixel loops, which read fixed columns up to 199.
  ASSERT_EQ(image.width, 200) << error;
  ASSERT_EQ(image.height, 100);
  // 800 x 600 fills the height: 133 pixels across in the middle, bars beside.
  int litInside = 0;
  for (int y = 0; y < image.height; ++y) {
    // The scale is 100 / 600, so the picture is 133.3 wide and begins at (200 - 133.3) / 2 = 33.3,
    // ending at 166.7. Columns 32 and 167 are the bar columns nearest to it. Columns 33 and 166
    // are cut by the edge and may hold a blend, so neither loop reads them.
    for (int x : {0, 32, 167, 199}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2], 0);
    }
    for (int x = 34; x < 166; ++x) litInside += image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2] > 60;
  }
  EXPECT_GT(litInside, 1000) << "the title screen is drawn into the window";
  fs::remove_all(dir);

  // Besides malformed text, the list holds sizes that have the right form but are refused for
  // their value: a width of 0 and one of 20000.
  for (const char *size : {"200", "0x100", "200x", "x100", "200x100x", "20000x100", "200by100"}) {
    SCOPED_TRACE(size);
    const test_support::ProgramResult bad = test_support::runProgram("vorla", "--window-size " + std::string(size));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("WIDTHxHEIGHT"), std::string::npos) << bad.output;
  }
}

TEST(VorlaProgram, ReplayReproducesTheStateDump) {
  const fs::path dir = test_support::makeTempFolder("vorla_replay");
  fs::create_directories(dir);
  // Recorded with pictures and sound, replayed as a bare simulation. Each
  // computer turn takes a few hundred frames: with this seed 750 cover two
  // whole turns, drawn on every frame, and the change to the third player.
  const std::string common = " --autoplay --frames 750 --dump-state ";
  ASSERT_EQ(test_support::runProgram("vorla", std::string(vorla_test::kSmallWindow) + " --seed 19 --record " +
                                                  (dir / "run.replay").string() + common + (dir / "a.json").string())
                .exitCode,
            0);
  // No seed is given here: it has to come from the recording, or the two games would differ.
  ASSERT_EQ(test_support::runProgram("vorla", "--no-draw --replay " + (dir / "run.replay").string() + common +
                                                  (dir / "b.json").string())
                .exitCode,
            0);
  const std::string a = ReadText(dir / "a.json");
  EXPECT_EQ(a, ReadText(dir / "b.json"));
  // Equal dumps alone would prove little if the game had hardly moved; this makes sure the
  // compared stretch holds real turns.
  EXPECT_EQ(nlohmann::json::parse(a)["CurrentPlayer"], 3) << "two whole turns were played";
}

} // namespace
