// Auto-levelling: answer histories and the decisions over them, the levelling
// table as scripts change it, disabled levelling, and the activities that
// only go up.
#include <gtest/gtest.h>

#include "game/Levelling.h"
#include "players_fixture.h"

namespace {

// Answers go through recordAnswer, so the totals and per-level counts move along with the history.
// The level is set first because an answer is counted under the level the record has at that
// moment. Any character but 'C' is a wrong answer.
WordSetRecord atLevel(int32_t level, const std::string& answers) {
  WordSetRecord r;
  r.enabled = 1;
  r.level = level;
  for (char c : answers) recordAnswer(r, c == 'C');
  return r;
}

// A run of correct answers at the end moves a set up even after early mistakes, as in
// "IIIICCCCCC". Seven correct of ten with only the last four in a row, "CICICICCCC", decide
// nothing.
TEST(Levelling, DecisionsOverTheHistory) {
  struct Case {
    const char* history;  // oldest first
    int32_t level, levelAfter, status;  // status: of the level left
    bool cleared;
  } cases[] = {
      {"CCCCCC", 1, 2, 1, true},
      {"CICCCCC", 1, 2, 1, true},
      {"IIIICCCCCC", 1, 2, 1, true},
      {"CICICICCCC", 1, 1, 0, false},
      {"CCCIIIIIII", 1, 1, 2, true},
      {"IIIIIIIII", 1, 1, 0, false},
      {"", 1, 1, 0, false},
      {"CCCCCC", 4, 4, 1, true},
      {"IIIIIIIIII", 3, 2, 2, true},
      {"CICICICICIC", 2, 2, 0, false},  // ten looked at, five correct
      {"CCCCCIIIIIII", 2, 1, 2, true},  // the newest ten hold three correct
  };
  for (const Case& c : cases) {
    WordSetRecord r = atLevel(c.level, c.history);
    autoLevelWordSet(r, LevellingRow());
    EXPECT_EQ(r.level, c.levelAfter) << c.history;
    // The status is filed under the level held before the call, counted from zero: a drop from 3
    // to 2 is marked in status[2].
    EXPECT_EQ(r.status[c.level - 1], c.status) << c.history;
    // A decision empties the history even where the level cannot move, such as six correct at
    // level 4. Without a decision the answers stay, so "CICICICCCC" keeps its ten.
    EXPECT_EQ(r.historyLength, c.cleared ? 0 : static_cast<int32_t>(std::string(c.history).size())) << c.history;
  }
}

TEST(Levelling, TheHistoryKeepsTheNewestTwenty) {
  // The twenty-first answer pushes out the oldest 'C' and the rest move down one place, leaving
  // the wrong answer in slot 19. The totals and the counts of level 2, at index 1, still include
  // the dropped one.
  WordSetRecord r = atLevel(2, std::string(20, 'C') + "I");
  EXPECT_EQ(r.historyLength, 20);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(r.history[i], 1) << i;
  EXPECT_EQ(r.history[19], 0);
  EXPECT_EQ(r.totalCorrect, 20);
  EXPECT_EQ(r.totalAnswers, 21);
  EXPECT_EQ(r.correctAt[1], 20);
  EXPECT_EQ(r.answersAt[1], 21);
}

TEST(Levelling, DisabledLevellingWritesTheStatusButKeepsTheLevel) {
  WordSetRecord up = atLevel(2, "CCCCCC"), down = atLevel(2, "IIIIIIIIII");
  up.enabled = down.enabled = 0;
  autoLevelWordSet(up, LevellingRow());
  autoLevelWordSet(down, LevellingRow());
  EXPECT_EQ(up.level, 2);
  EXPECT_EQ(up.status[1], 1);
  EXPECT_EQ(up.historyLength, 0);
  EXPECT_EQ(down.level, 2);
  EXPECT_EQ(down.status[1], 2);
  EXPECT_EQ(down.historyLength, 0);
}

TEST(Levelling, AHistoryLengthFromADamagedFileStaysInsideTheHistory) {
  for (int32_t length : {-5, 21, 99999, INT32_MIN}) {
    WordSetRecord r;
    r.level = 1;
    r.historyLength = length;
    autoLevelWordSet(r, LevellingRow());
    // The decision meets the raw length first; the answer stored after it makes 1 the least length
    // possible.
    recordAnswer(r, true);
    EXPECT_GE(r.historyLength, 1) << length;
    EXPECT_LE(r.historyLength, 20) << length;
  }
}

TEST(Levelling, ActivitiesWithoutAHistoryOnlyGoUp) {
  struct Case {
    int32_t enabled, level, levelAfter, statusAt;
  } cases[] = {{1, 1, 2, 0}, {1, 4, 4, 3}, {0, 2, 2, 1}};
  for (const Case& c : cases) {
    ActivityLevelRecord r;
    r.enabled = c.enabled;
    r.level = c.level;
    autoLevelActivity(r);
    EXPECT_EQ(r.level, c.levelAfter) << c.level;
    EXPECT_EQ(r.status[c.statusAt], 1) << c.level;
  }
  // Level 1 uses status[0], so level 0 has no slot and must come back unchanged.
  ActivityLevelRecord outside;
  outside.level = 0;
  autoLevelActivity(outside);
  EXPECT_EQ(outside.level, 0);
}

using LevellingPortTest = PlayersTest;

TEST_F(LevellingPortTest, ScriptsLevelThroughTheActivePlayer) {
  start();
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  answer(port, "IWS1", "CCCCCC");
  call(port, "autoLevel", {"IWS1"});
  EXPECT_EQ(get(port, "currentLevel", {"IWS1"}), "2");
  EXPECT_EQ(get(port, "levelColor", {"1", "IWS1"}), "1");
  // A changed table row: three correct in a row are enough.
  set(port, "wsAutoLevelingB", {"IBA"}, "3");
  set(port, "wsAutoLevelingA", {"IBA"}, "3");
  answer(port, "IBA", "CCC");
  call(port, "autoLevel", {"IBA"});
  EXPECT_EQ(get(port, "currentLevel", {"IBA"}), "2");
  // Levelling switched off for IWS2.
  set(port, "isAutoLevelingEnabled", {"IWS2"}, "0");
  answer(port, "IWS2", "CCCCCC");
  call(port, "autoLevel", {"IWS2"});
  EXPECT_EQ(get(port, "currentLevel", {"IWS2"}), "1");
  EXPECT_EQ(get(port, "levelColor", {"1", "IWS2"}), "1");
  // IMA at level 4 stays there.
  set(port, "currentLevel", {"IMA"}, "4");
  // IMA needs no answers beforehand: as with the activity records above, one call marks the level.
  call(port, "autoLevel", {"IMA"});
  EXPECT_EQ(get(port, "currentLevel", {"IMA"}), "4");
  EXPECT_EQ(get(port, "levelColor", {"4", "IMA"}), "1");
  // The codes of no activity do nothing.
  for (const char* code : {"HUB", "", "SIGNIN"}) call(port, "autoLevel", {code});
  EXPECT_EQ(get(port, "levelColor", {"1", "IWS1"}), "1");
}

}  // namespace
