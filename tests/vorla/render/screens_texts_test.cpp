// Money as the counter shows it, the damage text's panel lines and the
// names of the player kinds.
#include "vorla/render/screens_texts.h"

#include <gtest/gtest.h>

namespace vorla {
namespace {

// Covers both sides of the first comma, 999 and 1000, and a negative amount, which is shown as $0.
TEST(FormatMoney, GroupsThousandsAfterADollarSign) {
  struct Case {
    int32_t amount;
    const char* text;
  };
  const Case cases[] = {
      {0, "$0"},           {7, "$7"},       {999, "$999"},           {1000, "$1,000"}, {1500, "$1,500"},
      {100000, "$100,000"}, {1234567, "$1,234,567"}, {kMoneyCap, "$9,999,999"}, {-50, "$0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FormatMoney(c.amount), c.text);
  }
  // A dollar sign, seven digits and two commas; a higher cap could need more room.
  EXPECT_EQ(FormatMoney(kMoneyCap).size(), 10u) << "the counter has ten character positions";
}

// Lines are cut by position, not at words, and then trimmed at both ends. Character 37 is dropped,
// as is everything after 55: in the lettered case the c and the eee vanish. In the X-Mines text
// the second cut starts with two spaces, which trimming removes.
TEST(DamageLines, CutsCharacters1To18And19To36And38To55) {
  struct Case {
    const char* name;
    std::string text;
    std::array<std::string, 3> lines;
  };
  const Case cases[] = {
      {"ThreeLines", "2 to 6 damage     + 25% chance of     starting on fire",
       {"2 to 6 damage", "+ 25% chance of", "starting on fire"}},
      {"LeadingSpacesTrimmed", "X-Mines dropped     are equal to      the total sides",
       {"X-Mines dropped", "are equal to", "the total sides"}},
      {"OneShortLine", "1 to 3 damage", {"1 to 3 damage", "", ""}},
      {"Empty", "", {"", "", ""}},
      {"Character37Skipped", std::string(18, 'a') + std::string(18, 'b') + "c" + std::string(18, 'd') + "eee",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(18, 'd')}},
      {"EndsInsideTheThirdLine", std::string(36, 'x') + " ab", {std::string(18, 'x'), std::string(18, 'x'), "ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DamageLines(c.text), c.lines);
  }
}

TEST(PlayerKindName, HumansAndComputerLevels) {
  GameState s;
  // Level 3 takes its name from this table in the game state, so the name must be set before the
  // lookup.
  s.PersonalityNames[3] = "Sneaky";
  struct Case {
    bool computer;
    uint8_t level;
    const char* name;
  };
  // The level counts only for computers: a human with level 7 is still Human, while a computer
  // with level 7 gets an empty name.
  const Case cases[] = {{false, 0, "Human"}, {false, 7, "Human"}, {true, 1, "Normal"},
                        {true, 3, "Sneaky"}, {true, 6, "Random"}, {true, 7, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord p;
    p.IsComputer = c.computer;
    p.ControlType = c.level;
    EXPECT_EQ(PlayerKindName(s, p), c.name);
  }
}

} // namespace
} // namespace vorla
