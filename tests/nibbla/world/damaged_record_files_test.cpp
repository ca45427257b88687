// A damaged, cut or foreign options file, saved game or score table: the
// game goes on with defaults, no saved game or an empty table, says so once,
// and leaves the file as it was.
#include <gtest/gtest.h>

#include "nibbla/world/options_file.h"
#include "nibbla/world/saved_game.h"
#include "nibbla/world/score_table.h"
#include "tests/nibbla/world/record_fixture.h"

namespace nibbla {
namespace {

// The function takes the enciphered bytes as they would lie on disk, not the plain text, and
// returns what to write in their place. The name serves both as the trace label and as part of the
// file name.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& file);
};

// The first entries need an input of more than nine bytes. On a shorter one file.size() - 9 would
// wrap round to a huge length and substr would hand back the whole file undamaged. Empty,
// NotEnciphered and OtherKey ignore their input, so they are the same for options, save and table.
const Damage kDamages[] = {
    {"FlippedChecksumBit", [](const std::string& file) { std::string d = file; d.back() ^= 1; return d; }},
    {"FlippedTextBit", [](const std::string& file) { std::string d = file; d[3] ^= 0x40; return d; }},
    {"CutShort", [](const std::string& file) { return file.substr(0, file.size() - 9); }},
    {"CutToAFewBytes", [](const std::string& file) { return file.substr(0, 7); }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"ByteAppended", [](const std::string& file) { return file + "x"; }},
    {"NotEnciphered", [](const std::string&) { return std::string("150\t2\t60\t1\t70\t1\t7\t3\t100\t"); }},
    {"OtherKey", [](const std::string&) {
       platform::Random random(3);
       // A stream of its own keeps this second RecordFile apart from the fixture's message count.
       std::ostringstream unused;
       return RecordFile({'f', 'o', 'r', 'e', 'i', 'g', 'n', 0}, random, unused)
           .encipher("150\t2\t60\t1\t70\t1\t7\t3\t100\t");
     }},
};

// Writes `text` intact, then damages the file on disk.
std::filesystem::path damagedFile(RecordFixture& f, const Damage& damage, const char* file, std::string_view text) {
  // The damage name in front gives each case its own path, so no case reads a file left by
  // another.
  const auto path = f.folder / (std::string(damage.name) + "_" + file);
  RecordFixture::putBytes(path, damage.apply(f.records.encipher(text)));
  return path;
}

TEST(DamagedRecordFiles, OptionsFallBackToDefaults) {
  RecordFixture f("damaged_options");
  GameOptions options;
  options.brightness = 150;
  options.difficulty = 3;
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const auto path = damagedFile(f, damage, "options.dat", optionsText(options));
    const std::string before = RecordFixture::bytesOf(path);
    // One fixture serves all the damages and its messages add up, so the count is compared as a
    // difference.
    const int said = f.messageLines();
    EXPECT_EQ(optionsText(loadOptions(path, f.records)), optionsText(GameOptions{}));
    EXPECT_EQ(optionsText(loadOptions(path, f.records)), optionsText(GameOptions{})); // read again at level load
    // Two loads of the same path may add one message between them, not two.
    EXPECT_EQ(f.messageLines(), said + 1);
    EXPECT_EQ(RecordFixture::bytesOf(path), before);
  }
}

TEST(DamagedRecordFiles, SavedGameIsRefused) {
  RecordFixture f("damaged_save");
  GameState saved;
  saved.level = 7;
  saved.lives = 3;
  addActiveBonus(saved, kArmour, "armour.tga", 6.0f);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const auto path = damagedFile(f, damage, "save.dat", savedGameText(saved, GameOptions{}));
    const std::string before = RecordFixture::bytesOf(path);
    const int said = f.messageLines();
    GameState game;
    // These values must survive the refused load. A level of 7 or an armour bonus afterwards would
    // mean that part of the file had been applied before it was turned down.
    game.level = 2;
    game.score = 50;
    GameOptions options;
    EXPECT_FALSE(loadGame(path, f.records, game, options));
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.score, 50.0f);
    EXPECT_TRUE(game.activeBonuses.empty());
    EXPECT_EQ(f.messageLines(), said + 1);
    EXPECT_EQ(RecordFixture::bytesOf(path), before);
  }
}

TEST(DamagedRecordFiles, TableShowsEmpty) {
  RecordFixture f("damaged_table");
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const auto path = damagedFile(f, damage, "table.dat", "2000-Feb-21\tann\t1\t500\n2000-Feb-21\tbob\t1\t400\n");
    const std::string before = RecordFixture::bytesOf(path);
    const int said = f.messageLines();
    EXPECT_TRUE(readTable(path, f.records).empty());
    // Against an empty table even a score of 1 qualifies. This is also the second read of the
    // path, so the single message expected below covers both reads.
    EXPECT_TRUE(qualifiesForTable(1, readTable(path, f.records)));
    EXPECT_EQ(f.messageLines(), said + 1);
    EXPECT_EQ(RecordFixture::bytesOf(path), before);
  }
}

} // namespace
} // namespace nibbla
