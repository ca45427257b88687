// Both games installed into a prefix, as `./run install` and the Debian
// package lay them out: they run from any folder, write only the player's
// files, and their menu entries, software centre entries, icons and manual
// pages are valid and complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/common/image.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

struct Game {
  const char* name;
  const char* id;
};
constexpr Game kGames[] = {{"vorla", "org.vorlanibbla.vorla"}, {"nibbla", "org.vorlanibbla.nibbla"}};

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below `root` with its size and modification time.
std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> snapshot(const fs::path& root) {
  std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[entry.path()] = {entry.file_size(), entry.last_write_time()};
  return files;
}

// One install for the whole suite, laid out as `./run install` does by
// default: the prefix is ~/.local of a temporary home, so the installed
// share/ folder and the player's $XDG_DATA_HOME are one and the same, and a
// working folder elsewhere.
class Installed : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_root = test_support::makeTempFolder("install");
    fs::create_directories(s_root / "elsewhere");
    // One component at a time, so the install leaves build/install_manifest.txt
    // (what `./run uninstall` reads) alone.
    for (const Game& game : kGames) {
      const test_support::ProgramResult r = test_support::runCommand(
          std::string(GAMES_CMAKE_COMMAND) + " --install " + GAMES_BUILD_DIR + " --component " + game.name +
          " --prefix " + prefix().string());
      ASSERT_EQ(r.exitCode, 0) << r.output;
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_root, ec);
  }
  static fs::path home() { return s_root / "home"; }
  static fs::path prefix() { return home() / ".local"; }
  static fs::path userData() { return home() / ".local/share"; }

  // Runs an installed program from the unrelated folder, with the player's
  // files in the temporary home.
  static test_support::ProgramResult runInstalled(const std::string& program, const std::string& args) {
    return test_support::runCommand("cd " + (s_root / "elsewhere").string() + " && env HOME=" + home().string() +
                                    " XDG_DATA_HOME=" + userData().string() +
                                    " SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                                    (prefix() / "bin" / program).string() + " " + args);
  }

  static fs::path s_root;
};
fs::path Installed::s_root;

TEST_F(Installed, GamesRunFromAnyFolderAndWriteOnlyTheirUserFiles) {
  const auto before = snapshot(s_root);
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.name);
    const test_support::ProgramResult r = runInstalled(game.name, "--headless --frames 1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
  const auto after = snapshot(s_root);
  for (const auto& [path, stamp] : before) {
    const auto it = after.find(path);
    EXPECT_TRUE(it != after.end() && it->second == stamp) << path << " was changed or removed";
  }
  for (const auto& [path, stamp] : after) {
    if (before.count(path)) continue;
    const std::string rel = path.lexically_relative(userData()).string();
    EXPECT_TRUE(rel.rfind("vorla/", 0) == 0 || rel.rfind("nibbla/", 0) == 0)
        << path << " is outside $XDG_DATA_HOME/<game>/";
  }
}

TEST_F(Installed, MenuAndSoftwareCentreEntriesValidate) {
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.name);
    const fs::path entry = prefix() / "share/applications" / (std::string(game.id) + ".desktop");
    const test_support::ProgramResult desktop = test_support::runCommand("desktop-file-validate " + entry.string());
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    EXPECT_NE(readText(entry).find("\nExec=" + (prefix() / "bin" / game.name).string() + "\n"), std::string::npos)
        << "the menu starts the installed program";

    const fs::path metainfo = prefix() / "share/metainfo" / (std::string(game.id) + ".metainfo.xml");
    const test_support::ProgramResult appstream =
        test_support::runCommand("appstreamcli validate --no-net --pedantic " + metainfo.string());
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
    EXPECT_NE(readText(metainfo).find("<release version=\"" GAMES_VERSION "\""), std::string::npos);
  }
}

TEST_F(Installed, IconsInEveryThemeSizeAndAsWindowIcon) {
  for (const Game& game : kGames) {
    for (const int size : {48, 64, 128, 256}) {
      const fs::path icon = prefix() / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                            "apps" / (std::string(game.id) + ".png");
      SCOPED_TRACE(icon.string());
      std::string error;
      const platform::Image image = platform::loadPng(icon, error);
      ASSERT_FALSE(image.empty()) << error;
      EXPECT_EQ(image.width, size);
      EXPECT_EQ(image.height, size);
      EXPECT_EQ(image.at(0, 0)[3], 0) << "the corner is transparent";
      EXPECT_EQ(image.at(size / 2, size / 2)[3], 255) << "the middle is opaque";
    }
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/games" / game.name / "icons/128.png")) << game.name;
  }
}

TEST_F(Installed, ManPagesListEveryFlagHelpListsAndRenderCleanly) {
  const std::pair<const char*, const char*> pages[] = {
      {"vorla", "man6/vorla.6"}, {"nibbla", "man6/nibbla.6"}, {"modelview", "man1/modelview.1"}};
  for (const auto& [program, page] : pages) {
    SCOPED_TRACE(program);
    const fs::path file = prefix() / "share/man" / page;
    const std::string roff = std::regex_replace(readText(file), std::regex(R"(\\-)"), "-"); // \- is a minus
    ASSERT_FALSE(roff.empty()) << file;

    const test_support::ProgramResult help = runInstalled(program, "--help");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    const std::regex flag("--[a-z][a-z-]*");
    std::set<std::string> flags;
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), flag); it != std::sregex_iterator();
         ++it)
      flags.insert(it->str());
    EXPECT_GE(flags.size(), 5u) << help.output;
    for (const std::string& f : flags) EXPECT_NE(roff.find(f), std::string::npos) << f << " is not in " << page;

    const test_support::ProgramResult man =
        test_support::runCommand("MANWIDTH=80 man --warnings -l " + file.string() + " 2>&1 >/dev/null");
    EXPECT_EQ(man.exitCode, 0);
    EXPECT_EQ(man.output, "") << "man warns about " << page;
  }
}

} // namespace
