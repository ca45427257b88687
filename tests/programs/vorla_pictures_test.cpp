// A missing or damaged picture stops vorla at start-up with exit code 2 and
// a message naming the file, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

struct PictureDamage {
  const char* name;
  const char* file;      // under images/
  std::string contents;  // empty: the file is removed
  const char* says;      // part of the message
};

// Returns exactly `keep` bytes: `bytes` is filled with zeros first, so a source that is shorter or
// can't be opened still gives that length.
std::string truncatedCopy(const fs::path& path, size_t keep) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(keep, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(keep));
  return bytes;
}

TEST(VorlaPictures, DamagedOrMissingPictureStopsStartUpNamingTheFile) {
  const fs::path source = fs::path(GAMES_DATA_DIR) / "vorla";
  const fs::path copy = test_support::makeTempFolder("vorla_damaged_pictures");
  // 3000 bytes are far too few for the pixels of the 448 x 448 sheet, so that file starts as a
  // real BMP and then breaks off.
  const PictureDamage cases[] = {
      {"Missing", "Ball_Texture.bmp", "", "Ball_Texture.bmp"},
      {"Truncated", "vorlatextures.bmp", truncatedCopy(source / "images/vorlatextures.bmp", 3000),
       "runs past the end of the file"},
      {"NotABmp", "Keystroke.bmp", "this is not a picture", "not a BMP"},
  };
  for (const PictureDamage& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new tree, since linkTree throws where a link or the last case's damaged
    // file is still in place.
    fs::remove_all(copy);
    test_support::linkTree(source, copy);
    const fs::path picture = copy / "images" / c.file;
    // This entry is a link to the real picture. Without removing it, the write below would go
    // through it and damage the original data.
    fs::remove(picture);
    if (!c.contents.empty()) std::ofstream(picture, std::ios::binary) << c.contents;
    const test_support::ProgramResult r =
        test_support::runProgram("vorla", "--headless --frames 2 --data " + copy.string());
    // runProgram reports -1 for a program ended by a signal, so a crash can't pass as the expected
    // 2.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  fs::remove_all(copy);
}

} // namespace
