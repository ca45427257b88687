/*
 * Checks the high-score table: which scores may enter, how many lines a name may hold, and how
 * damaged or odd lines are read. Most tests go through addToTable and readTable on a real file, so
 * every added score passes through the enciphered format, while ParseLines works on bare text.
 * Records come back sorted with the highest score first, and the expectations rely on that order.
 */
#include "nibbla/world/score_table.h"

#include <gtest/gtest.h>

#include "tests/nibbla/world/record_fixture.h"

namespace nibbla {
namespace {

struct ScoreTableTest : ::testing::Test {
  ScoreTableTest() : f(::testing::UnitTest::GetInstance()->current_test_info()->name()), path(f.folder / "table.dat") {}

  // An ASSERT leaves just the function it stands in and needs one returning void, so the calling
  // test goes on after a failure here.
  void add(const std::string& name, int64_t score) {
    std::string error;
    ASSERT_TRUE(addToTable(name, score, path, f.records, error)) << error;
  }
  std::vector<ScoreRecord> table() { return readTable(path, f.records); }
  std::vector<int64_t> scoresOf(const std::string& name) {
    std::vector<int64_t> scores;
    for (const ScoreRecord& record : table())
      if (record.name == name) scores.push_back(record.score);
    return scores;
  }

  // Players p1, p2, ... scoring 1000, 2000, ...
  void addPlayers(int count) {
    // p1 always has the lowest score, 1000, which is the one a newcomer must beat once the table
    // is full.
    for (int i = 1; i <= count; ++i) {
      std::string name = "p";
      name += std::to_string(i);
      add(name, 1000 * i);
    }
  }

  // Must stay above path: members are initialised in the order they are declared, and path is
  // built from f.folder. The folder is named after the running test.
  RecordFixture f;
  std::filesystem::path path;
};

TEST_F(ScoreTableTest, MissingTableTakesAnyScore) {
  EXPECT_TRUE(table().empty());
  EXPECT_TRUE(qualifiesForTable(1, table()));
  EXPECT_EQ(f.messageLines(), 0);
}

TEST_F(ScoreTableTest, NineEntriesAcceptAnything) {
  addPlayers(9);
  EXPECT_TRUE(qualifiesForTable(1, table()));
}

TEST_F(ScoreTableTest, TenEntriesRefuseTheLowestScore) {
  addPlayers(10);
  // With ten entries a score must be strictly higher than the lowest. Equalling it is not enough.
  EXPECT_FALSE(qualifiesForTable(1000, table()));
  EXPECT_TRUE(qualifiesForTable(1001, table()));
}

TEST_F(ScoreTableTest, TenLinesPerName) {
  for (int i = 1; i <= 10; ++i) add("ann", 100 * i);
  // The limit of ten counts lines of one name, so bob's 10 is stored although ann already has ten
  // better lines.
  add("bob", 10);
  add("ann", 50); // the eleventh and lowest: dropped
  EXPECT_EQ(scoresOf("ann"), (std::vector<int64_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
  add("ann", 2000); // higher: the lowest goes
  EXPECT_EQ(scoresOf("ann"), (std::vector<int64_t>{2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}));
  EXPECT_EQ(scoresOf("bob"), (std::vector<int64_t>{10}));
}

TEST_F(ScoreTableTest, EqualScoresAreBothKept) {
  add("ann", 500);
  add("bob", 500);
  const auto records = table();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].score, 500);
  EXPECT_EQ(records[1].score, 500);
  // The order of equal scores is left open here; what matters is that neither entry replaced the
  // other.
  EXPECT_NE(records[0].name, records[1].name);
  // addToTable is given neither a date nor a count. Both are fixed texts that do not depend on the
  // day of the run.
  EXPECT_EQ(records[0].date, "2000-Feb-21");
  EXPECT_EQ(records[0].count, "1");
}

TEST_F(ScoreTableTest, NamesCannotBreakLines) {
  add("a\tb\nc\rd", 300);
  add("eve", 200);
  const auto records = table();
  ASSERT_EQ(records.size(), 2u);
  // TAB separates fields and a line break separates records, so each such character in a name
  // becomes a space.
  EXPECT_EQ(records[0].name, "a b c d");
  EXPECT_EQ(records[1].name, "eve");
}

TEST(ScoreTable, ParseLines) {
  const auto records = parseTable("d1\tann\t1\t300\r\n"
                                  "too\tfew\t7\n"
                                  "too\tmany\t1\t2\t3\n"
                                  "\n"
                                  "d2\tbob\t2\t99999999999999999999\n"
                                  "d3\tcid\t1\t-40\n"
                                  "d4\tdan\t1\tx\n"
                                  "d5\teve\t1\t300");
  // Eight lines give five records: those with three fields, five fields or nothing are skipped.
  // The "\r" before a line break and the missing break at the end do no harm.
  ASSERT_EQ(records.size(), 5u);
  // A score too large for 64 bits is clamped to the maximum, so the line stays and sorts first.
  EXPECT_EQ(records[0], (ScoreRecord{"d2", "bob", "2", INT64_MAX}));
  EXPECT_EQ(records[1], (ScoreRecord{"d5", "eve", "1", 300})); // equal scores: the later line first
  EXPECT_EQ(records[2], (ScoreRecord{"d1", "ann", "1", 300}));
  // "x" has no digits and reads as 0, which places it above -40.
  EXPECT_EQ(records[3].score, 0);
  EXPECT_EQ(records[4].score, -40);
  EXPECT_EQ(tableText({records[2]}), "d1\tann\t1\t300\n");
}

} // namespace
} // namespace nibbla
