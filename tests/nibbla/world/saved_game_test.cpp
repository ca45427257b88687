/*
 * Checks how a game in progress becomes the TAB-separated text of a save file and comes back. The
 * text is tested first by itself, then through an enciphered file on disk, and then with values
 * that have to be refused. Loading is all or nothing: loadGame returns false and leaves game and
 * options as they were unless the whole text is acceptable. A missing file is refused silently,
 * while a file with bad values adds one message.
 */
#include "nibbla/world/saved_game.h"

#include <gtest/gtest.h>

#include "tests/nibbla/world/record_fixture.h"

namespace nibbla {
namespace {

// The state on the level-end screen of level 7.
void endOfLevelSeven(GameState& game) {
  game.level = 7;
  game.lives = 3;
  // Both scores carry a fraction so that the tests can see it cut off on saving: 12345.75 is
  // written as 12345, not rounded up.
  game.score = 12345.75f;
  game.shownScore = 12000.5f;
  addActiveBonus(game, kFastShot, "fastshoot.tga", kUnlimitedBonus);
  addActiveBonus(game, kArmour, "armour.tga", 3.5f);
}

TEST(SavedGame, Text) {
  GameState game;
  endOfLevelSeven(game);
  GameOptions options;
  options.difficulty = 2;
  // Level, lives, score, shown score, difficulty and the number of bonuses come first. Then four
  // fields follow for each bonus, beginning with its kind, its icon and the time remaining.
  EXPECT_EQ(savedGameText(game, options), "7\t3\t12345\t12000\t2\t2\t"
                                          "5\tfastshoot.tga\t10000.000000\t30.000000\t"
                                          "3\tarmour.tga\t3.500000\t30.000000\t");
}

TEST(SavedGame, SaveThenLoad) {
  RecordFixture f("saved_game_round_trip");
  const auto path = f.folder / "save.dat";
  GameState saved;
  endOfLevelSeven(saved);
  GameOptions options;
  options.difficulty = 3;
  std::string error;
  ASSERT_TRUE(saveGame(saved, options, path, f.records, error)) << error;
  // Saving also changes the game: it starts the countdown for the save message, which runs for one
  // period without repeating.
  EXPECT_TRUE(saved.countdown(kSaveMessage).running());
  EXPECT_EQ(saved.countdown(kSaveMessage).period, 1.0f);
  EXPECT_EQ(saved.countdown(kSaveMessage).repeats, 0);

  GameState game; // a later run: another game in progress
  game.level = 2;
  game.lives = 1;
  // This bonus must be gone after loading. The list is replaced, not extended, so two bonuses are
  // expected below and not three.
  addActiveBonus(game, kGlue, "glue1.tga", 4.0f);
  GameOptions loaded;
  ASSERT_TRUE(loadGame(path, f.records, game, loaded));
  EXPECT_EQ(game.level, 7); // the next reload plays level 8
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.score, 12345.0f);
  EXPECT_EQ(game.shownScore, 12000.0f);
  EXPECT_EQ(game.nextLifeScore, 10000) << "the extra life for 10000 is in the saved lives already";
  EXPECT_EQ(loaded.difficulty, 3);
  ASSERT_EQ(game.activeBonuses.size(), 2u);
  EXPECT_EQ(game.activeBonuses[0].kind, kFastShot);
  EXPECT_EQ(game.activeBonuses[0].icon, "fastshoot.tga");
  EXPECT_GE(game.activeBonuses[0].remaining, kUnlimitedBonus); // still unlimited
  // 5 is more than the 3.5 left on the armour, so a single update ends it.
  updateActiveBonuses(game, 5.0f);
  ASSERT_EQ(game.activeBonuses.size(), 1u); // the armour ran out, the unlimited one stays
  EXPECT_EQ(game.activeBonuses[0].kind, kFastShot);
  EXPECT_EQ(f.messageLines(), 0);
}

TEST(SavedGame, MissingFileLoadsNothing) {
  RecordFixture f("saved_game_missing");
  GameState game;
  game.level = 4;
  GameOptions options;
  EXPECT_FALSE(loadGame(f.folder / "save.dat", f.records, game, options));
  EXPECT_EQ(game.level, 4);
  EXPECT_EQ(f.messageLines(), 0);
}

TEST(SavedGame, ValuesTheGameCannotWriteAreRefused) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text breaks one rule. Level and difficulty have an upper bound, and a bonus count must be
  // matched by enough fields. The nan needs a check of its own, since every ordering comparison
  // with it is false.
  const Case cases[] = {
      {"LevelZero", "0\t3\t100\t100\t1\t0\t"},
      {"LevelBeyondTheLast", "31\t3\t100\t100\t1\t0\t"},
      {"NegativeLives", "7\t-1\t100\t100\t1\t0\t"},
      {"NegativeScore", "7\t3\t-100\t100\t1\t0\t"},
      {"DifficultyFour", "7\t3\t100\t100\t4\t0\t"},
      {"NegativeBonusCount", "7\t3\t100\t100\t1\t-1\t"},
      {"AbsurdBonusCount", "7\t3\t100\t100\t1\t2000000000\t5\tx\t1\t30\t"},
      {"MoreBonusesThanFields", "7\t3\t100\t100\t1\t2\t5\tfastshoot.tga\t10000.000000\t30.000000\t"},
      {"UnknownBonusKind", "7\t3\t100\t100\t1\t1\t9\tx.tga\t1.000000\t30.000000\t"},
      {"RemainingNotANumber", "7\t3\t100\t100\t1\t1\t3\ta.tga\tnan\t30.000000\t"},
      {"NegativeRemaining", "7\t3\t100\t100\t1\t1\t3\ta.tga\t-2\t30.000000\t"},
      {"CutBeforeTheCount", "7\t3\t100\t100\t1\t"},
      {"CutInABonus", "7\t3\t100\t100\t1\t1\t3\ta.tga\t2\t"},
  };
  RecordFixture f("saved_game_refused");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument is the last level, so 31 is one too many.
    EXPECT_THROW(parseSavedGame(c.text, 30), SavedGameError);

    // Written intact, the file is still refused and the state kept.
    const auto path = f.folder / (std::string(c.name) + ".dat");
    std::string error;
    // Written through the record file, the text has a correct checksum, so the refusal can come
    // only from its values.
    ASSERT_TRUE(f.records.write(path, c.text, error));
    GameState game;
    game.level = 4;
    game.lives = 2;
    GameOptions options;
    options.difficulty = 2;
    // The fixture serves all the cases, so the lines are counted from here. Each case has its own
    // file name because damage is reported once per file.
    const int said = f.messageLines();
    EXPECT_FALSE(loadGame(path, f.records, game, options));
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(options.difficulty, 2);
    EXPECT_EQ(f.messageLines(), said + 1);
  }
}

TEST(SavedGame, LastLevelAndNoBonusesAreFine) {
  // The accepted edges: the last level itself, no lives, no score and the highest difficulty.
  const SavedGame saved = parseSavedGame("30\t0\t0\t0\t3\t0\t", 30);
  EXPECT_EQ(saved.level, 30);
  EXPECT_TRUE(saved.bonuses.empty());
}

} // namespace
} // namespace nibbla
