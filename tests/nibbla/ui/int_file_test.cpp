/*
 * Checks the parser for int files, which sorts picture names into lists by keyword, and the reader
 * that finds such files in the media folders. parseIntFile() throws on bad input, while
 * readIntFile() turns the same trouble into an empty result.
 */
#include "nibbla/ui/int_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

using Names = std::vector<std::string>;

TEST(IntFile, KeywordsChooseTheListAndTheKindChoosesTheFirst) {
  struct Case {
    const char* name;
    const char* text;
    int kind;
    Names images, free, mouse, click;
  };
  // Kind 2 starts in free, 1 in mouse and 0 in click, while kind 6 starts in no list. The images
  // list takes every picture in file order, even one that precedes the first keyword and lands in
  // no other list.
  const Case cases[] = {
      {"AllThreeLists", "onFree a.png b.png\nonMouse c.png\tonClick d.png", 6, {"a.png", "b.png", "c.png", "d.png"},
       {"a.png", "b.png"}, {"c.png"}, {"d.png"}},
      {"EditBoxStartsInFree", "a.png onClick b.png", 2, {"a.png", "b.png"}, {"a.png"}, {}, {"b.png"}},
      {"CheckBoxStartsInMouse", "a.png", 1, {"a.png"}, {}, {"a.png"}, {}},
      {"ButtonStartsInClick", "a.png", 0, {"a.png"}, {}, {}, {"a.png"}},
      {"PictureWordsBeforeAKeywordBelongNowhere", "a.png onFree b.png", 6, {"a.png", "b.png"}, {"b.png"}, {}, {}},
      {"Empty", " \n\t ", 6, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IntDescription d = parseIntFile(c.text, "test.int", c.kind);
    EXPECT_EQ(d.images, c.images);
    EXPECT_EQ(d.free, c.free);
    EXPECT_EQ(d.mouse, c.mouse);
    EXPECT_EQ(d.click, c.click);
  }
}

TEST(IntFile, RefusesOverlongNamesAndFiles) {
  // The longest name allowed has 49 characters; the next case adds one more.
  EXPECT_NO_THROW(parseIntFile("onFree " + std::string(49, 'a'), "ok.int", 6));
  try {
    parseIntFile("onFree " + std::string(50, 'a'), "long.int", 6);
    FAIL() << "a 50-character name was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("long.int"), std::string::npos) << e.what();
  }
  // Only blanks, so there is no name to object to and the size alone must cause the refusal.
  EXPECT_THROW(parseIntFile(std::string(kMaxIntFileBytes + 1, ' '), "big.int", 6), std::runtime_error);
}

TEST(IntFile, MissingOrDamagedFilesGiveNothing) {
  const auto folder = test_support::makeTempFolder("int_file_read");
  std::filesystem::create_directories(folder / "int");
  std::ofstream(folder / "int" / "good.int") << "onFree a.png";
  // An 80-character name is over the limit, so parsing fails; the reader must answer as it does
  // for an absent file.
  std::ofstream(folder / "int" / "bad.int") << "onFree " << std::string(80, 'x');
  const MediaFolders folders{folder, {}};
  ASSERT_TRUE(readIntFile(folders, "good.int", 6));
  EXPECT_EQ(readIntFile(folders, "good.int", 6)->free, Names{"a.png"});
  EXPECT_FALSE(readIntFile(folders, "bad.int", 6));
  EXPECT_FALSE(readIntFile(folders, "missing.int", 6));
}

} // namespace
} // namespace nibbla
