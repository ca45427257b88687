/*
 * Parses short literal texts and checks the flat table of dotted keys that parse builds from them,
 * then the typed getters that read that table, and last readBlockFile, which turns it into a
 * LevelScene. A value is stored as raw text with its quotes or brackets, and is interpreted when a
 * getter asks for it. A failed parse still returns a usable table with the entries read before the
 * error, so callers have to look at ok(). Every test parses its own text and shares no state with
 * the others.
 */
#include "nibbla/world/property_file.h"

#include <climits>
#include <gtest/gtest.h>

#include "nibbla/world/level_files.h"

namespace nibbla {
namespace {

TEST(PropertyFile, StoresEachKindOfEntry) {
  const PropertyFile file = PropertyFile::parse(
      "floor_model = \"floor2.x\"   // the rest of this line is a comment\n"
      "Block1 = {\n"
      "  Xmodel = \"wall1.x\"\n"
      "  Pos = [0 -5\n 2]\n"          // a bracketed value may span lines
      "  Inner = { Deep = 7 }\n"
      "  After=== 3}\n"               // several "=", and "}" ends a bare value
      "Path = { [1 2] junk [3 4] }\n"
      "Top = word\n"
      "Top = again\n",                // storing a key again replaces it
      "test.lev");
  ASSERT_TRUE(file.ok()) << file.error();
  struct Case {
    const char* key;
    const char* raw;
  };
  // Raw values keep their quotes and brackets. The line break inside Pos becomes a space, which
  // gives two spaces before the 2, and in a list the text between bracketed groups is dropped
  // along with the spaces.
  for (const Case c : {Case{"floor_model", "\"floor2.x\""}, Case{"Block1.Xmodel", "\"wall1.x\""},
                       Case{"Block1.Pos", "[0 -5  2]"}, Case{"Block1.Inner.Deep", "7"}, Case{"Block1.After", "3"},
                       Case{"Path", "{[1 2][3 4]}"}, Case{"Top", "again"}}) {
    SCOPED_TRACE(c.key);
    const std::string* value = file.find(c.key);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.raw);
  }
  // Block1 and Inner open sections and store nothing themselves, and the second Top replaces the
  // first, so ten names with "=" leave seven entries.
  EXPECT_EQ(file.size(), 7u);
}

TEST(PropertyFile, ClosingBraceDropsOneNameFromThePrefix) {
  // The prefix goes from empty to "A", "A.B", back to "A" after x, and to empty after y. The two
  // braces after z find nothing left to drop and are no error.
  const PropertyFile file = PropertyFile::parse("A = { B = { x = 1 } y = 2 } z = 3 } } w = 4", "t");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_NE(file.find("A.B.x"), nullptr);
  EXPECT_NE(file.find("A.y"), nullptr);
  EXPECT_NE(file.find("z"), nullptr);
  EXPECT_NE(file.find("w"), nullptr); // extra "}" at the top level leave the prefix empty
}

TEST(PropertyFile, ErrorsKeepTheEntriesStoredBefore) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Every text stores a = 1 and then breaks at b, so the same assertions fit all the cases: a
  // survives and b, whose value never became complete, is absent.
  for (const Case c : {Case{"NameWithoutEquals", "a = 1 b c = 2"}, Case{"UnclosedBracket", "a = 1 b = [1 2"},
                       Case{"UnclosedQuote", "a = 1 b = \"wall"}, Case{"UnclosedList", "a = 1 b = { [1] [2]"},
                       Case{"UnclosedListGroup", "a = 1 b = { [1"}, Case{"NameAtEnd", "a = 1 b"}}) {
    SCOPED_TRACE(c.name);
    const PropertyFile file = PropertyFile::parse(c.text, "broken.lev");
    EXPECT_FALSE(file.ok());
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the name given to parse.
    EXPECT_EQ(file.error().rfind("broken.lev: ", 0), 0u) << file.error();
    EXPECT_EQ(file.getInt("a", 0), 1);
    EXPECT_EQ(file.find("b"), nullptr);
  }
}

TEST(PropertyFile, HostileNestingStopsWithAnError) {
  std::string deep;
  // Each round opens one more section and stores one x inside it, under the keys a.x, a.a.x and so
  // on. The text opens one section more than allowed.
  for (int i = 0; i < PropertyFile::kMaxDepth + 1; ++i) deep += "a = { x = 1 ";
  const PropertyFile nested = PropertyFile::parse(deep, "deep.lev");
  EXPECT_FALSE(nested.ok());
  // One entry per permitted level: the parse stops at the brace that goes too deep, before the x
  // behind it is stored.
  EXPECT_EQ(nested.size(), static_cast<size_t>(PropertyFile::kMaxDepth));

  // One character over the limit is enough to refuse the entry, and nothing is stored under a
  // shortened key.
  const PropertyFile longKey = PropertyFile::parse(std::string(PropertyFile::kMaxKeyLength + 1, 'k') + " = 1", "long.lev");
  EXPECT_FALSE(longKey.ok());
  EXPECT_EQ(longKey.size(), 0u);
}

TEST(PropertyFile, ReadsValuesByKind) {
  const PropertyFile file = PropertyFile::parse(
      "quoted = \"wall1.x\" bare = wall.x int = 42x negative = -7 huge = 99999999999 text = abc "
      "pos = [10 -30.5 2] spaced = [ 1  2   3 ] quotedPos = \"1 2 3\" two = [1 2] four = [0 1 0 1.5] "
      "rot3 = [0 1 0] infinite = [1e99 0 0]",
      "t");
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(file.getString("quoted", "d"), "wall1.x");
  EXPECT_EQ(file.getString("bare", "d"), "all."); // an unquoted name loses its first and last character
  EXPECT_EQ(file.getString("missing", "d"), "d");
  EXPECT_EQ(file.getInt("int", 0), 42);
  EXPECT_EQ(file.getInt("negative", 0), -7);
  // A number too large for int is clamped instead of wrapping round.
  EXPECT_EQ(file.getInt("huge", 0), INT_MAX);
  // The default stands in for a missing key, not for a bad value: "abc" has no digits and reads as
  // 0, although 5 was offered.
  EXPECT_EQ(file.getInt("text", 5), 0);
  EXPECT_EQ(file.getInt("missing", 5), 5);

  // No vector in the text equals (9, 9, 9), so getting it back proves that the default was taken.
  const glm::vec3 fallback(9, 9, 9);
  EXPECT_EQ(file.getVector("pos", fallback), glm::vec3(10, -30.5f, 2));
  EXPECT_EQ(file.getVector("spaced", fallback), glm::vec3(1, 2, 3));
  EXPECT_EQ(file.getVector("quotedPos", fallback), glm::vec3(1, 2, 3));
  EXPECT_EQ(file.getVector("two", fallback), fallback); // a Pos with two numbers takes the default
  EXPECT_EQ(file.getVector("four", fallback), fallback);
  // 1e99 is beyond the range of float, and one such component rejects the whole vector.
  EXPECT_EQ(file.getVector("infinite", fallback), fallback);
  EXPECT_EQ(file.getRotation("four", glm::vec4(0)), glm::vec4(0, 1, 0, 1.5f));
  EXPECT_EQ(file.getRotation("rot3", glm::vec4(0)), glm::vec4(0)); // three numbers are no rotation
}

TEST(PropertyFile, SectionsExistWhenAKeyStartsWithTheirNameAndADot) {
  const PropertyFile file = PropertyFile::parse("Block1 = { Xmodel = \"a\" } Block10.Pos = [0 0 0] Block2x = 1", "t");
  EXPECT_TRUE(file.hasSection("Block1"));
  EXPECT_TRUE(file.hasSection("Block10"));
  // Block2x begins with Block2, but an x follows where the dot should be. Block10 counts although
  // its dot was written in the key and no braces were used.
  EXPECT_FALSE(file.hasSection("Block2"));
  EXPECT_FALSE(file.hasSection("block1")); // names are case-sensitive
}

TEST(BlockFile, ReadsSectionsUpToTheFirstMissingNumber) {
  const PropertyFile file = PropertyFile::parse(
      "Block1 = { Xmodel = \"wall1.x\" Scale = [1 2 1] Pos = [0 5] Rotate = [0 1 0 3.14] }\n"
      "Block2 = { Xmodel = \"crate1.x\" }\n"
      "Block4 = { Xmodel = \"lost.x\" }\n"
      "Monster1 = { MDLmodel = \"monster1.mdl\" Dalnozor = 12 Pos = [0 -30 0] }\n"
      "Monster2 = { Pos = [0 1 0] }\n"
      "cloud_texture = \"cloud3.jpg\"",
      "map.lev");
  const LevelScene scene = readBlockFile(file);
  // Block3 is missing, so reading stops after Block2 and Block4 is left out. Monsters are counted
  // separately from 1.
  ASSERT_EQ(scene.blocks.size(), 2u);
  EXPECT_EQ(scene.blocks[0].model, "wall1.x");
  EXPECT_EQ(scene.blocks[0].scale, glm::vec3(1, 2, 1));
  // Pos has two numbers here, so the whole vector falls back to the default and the 5 is not used.
  EXPECT_EQ(scene.blocks[0].pos, glm::vec3(0, 0, 0));
  EXPECT_EQ(scene.blocks[0].rotate, glm::vec4(0, 1, 0, 3.14f));
  EXPECT_EQ(scene.blocks[1].model, "crate1.x");
  EXPECT_EQ(scene.blocks[1].scale, glm::vec3(1, 1, 1));
  ASSERT_EQ(scene.monsters.size(), 2u);
  EXPECT_EQ(scene.monsters[0].sightRange, 12);
  EXPECT_EQ(scene.monsters[0].pos.y, -30);
  // Monster2 has just a Pos, which is enough for the section to exist. The monster is added and
  // its other values take their defaults.
  EXPECT_EQ(scene.monsters[1].model, "error");
  EXPECT_EQ(scene.monsters[1].sightRange, 9999);
  EXPECT_EQ(scene.floorModel, "floor1.x");
  EXPECT_EQ(scene.cloudTexture, "cloud3.jpg");

  const LevelScene empty = readBlockFile(PropertyFile::parse("", "missing.lev"));
  EXPECT_TRUE(empty.blocks.empty());
  EXPECT_TRUE(empty.monsters.empty());
  EXPECT_EQ(empty.cloudTexture, "cloud1.jpg");
}

} // namespace
} // namespace nibbla
