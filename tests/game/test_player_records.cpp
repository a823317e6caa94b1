// The player properties and methods: what each reads and writes for an
// activity code, a level and an item, out-of-range arguments and levels,
// new games, the backpack, and counters that wrap instead of overflowing.
#include <gtest/gtest.h>

#include "game/PlayerBlock.h"
#include "players_fixture.h"

namespace {

// Each test here begins with the game started, one port made and a new player Ana signed in on
// that port, so a test can write the player's block directly and read it back through the port, or
// the other way round.
class RecordTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    start();
    port = makePort();
    call(port, "activatePlayer", {"Ana"});
  }
  // Looked up afresh at each call and returned by reference, so an assignment lands in the live
  // player. It dereferences the active player unchecked: a test that removes the player must not
  // call it afterwards.
  PlayerBlock& block() { return RWorldPort::activePlayer()->block(); }
  Port port;
};

// Fields are filled directly and then read by code. The values differ from one another, so a
// reading from the wrong slot shows up as a wrong number.
TEST_F(RecordTest, ReadingsOfAFreshPlayer) {
  block().location = 3;                  // IWS2: what the empty code means
  block().wordSets[2].dataset[1] = 44;   // IWS2, level 2
  block().wordSets[2].correctAt[0] = 9;  // IWS2, level 1
  // The row levelColor for level 4 of WMA reads this: WMA is the second of the three records, and
  // level 4 is slot 3.
  block().activity13to15[1].status[3] = 2;
  block().locationVisits[2] = 6;  // location 19
  // Items count from 1 and slots from 0, so item 6 is slot 5; items 0 and 7 lie just outside and
  // read as an empty string.
  block().backpack[5] = 12;
  // An empty value means the operands name no field, while "0" is a field that holds zero. The
  // correct-guess count without a level gives 9, the figure for current level 1, and not
  // totalCorrect, which is still 0.
  struct Case {
    const char* name;
    Args args;
    const char* value;
  } cases[] = {
      {"currentLocation", {}, "IWS2"},
      {"backpackItemCount", {"6"}, "12"},
      {"backpackItemCount", {"0"}, ""},
      {"backpackItemCount", {"7"}, ""},
      {"isAutoLevelingEnabled", {"VMA"}, "1"},
      {"isAutoLevelingEnabled", {"HUB"}, ""},
      {"currentDataset", {"", "2"}, "44"},
      {"currentDataset", {"IWS2", "-1"}, "0"},
      {"currentDataset", {"IWS2", "5"}, ""},
      {"currentDataset", {"IWS2", "0"}, ""},
      {"currentDataset", {"END"}, ""},
      {"currentLevel", {"HUB"}, "0"},
      {"currentLevel", {"WMA"}, "1"},
      {"levelColor", {"4", "WMA"}, "2"},
      {"levelColor", {"5", "WMA"}, ""},
      {"levelColor", {"1", "HUB"}, ""},
      {"visitedCount", {"IVRIX4"}, "6"},
      {"visitedCount", {"SIGNIN"}, "0"},
      {"wsCurrentLevelEntryCount", {"IBA"}, "0"},
      {"wsCurrentLevelEntryCount", {"IMA"}, ""},
      {"wsTotalCorrectGuessCount", {"IWS2"}, "9"},
      {"wsTotalCorrectGuessCount", {"IWS2", "1"}, "9"},
      {"wsTotalCorrectGuessCount", {"IWS2", "2"}, "0"},
      {"wsTotalCorrectGuessCount", {"IWS2", "9"}, ""},
      {"wsTotalGuessCount", {"VMA"}, ""},
      {"seenMap", {}, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(get(port, c.name, c.args), c.value) << c.name << " " << testing::PrintToString(c.args);
}

TEST_F(RecordTest, WritingsLandInTheirFields) {
  // The rows run in order on one player with no reset between them, so a row that leaves out the
  // level depends on the level its activity has by then.
  struct Case {
    const char* name;
    Args args;
    const char* value;
    const char* readBack;  // the same property with the same operands
  } cases[] = {
      {"currentLocation", {}, "WVRIX2", "WVRIX2"},
      {"currentLocation", {}, "nowhere", ""},
      {"isAutoLevelingEnabled", {"IBA"}, "0", "0"},
      {"currentDataset", {"IWS1", "3"}, "17", "17"},
      {"currentDataset", {"IWS1"}, "8", "8"},  // the current level's
      {"currentLevel", {"IMA"}, "3", "3"},
      {"currentLevel", {"WBA"}, "260", "4"},   // the low byte
      {"currentLevel", {"WBA"}, "255", "-1"},
      {"levelColor", {"2", "VBA"}, "1", "1"},
      {"visitedCount", {"HUB"}, "4", "4"},
      {"wsCurrentLevelEntryCount", {"WWS1"}, "3", "3"},
      {"wsTotalCorrectGuessCount", {"IWS1", "2"}, "70000", "4464"},  // kept as 16 bits
      {"wsTotalGuessCount", {"IWS1"}, "-2", "-2"},
  };
  for (const Case& c : cases) {
    set(port, c.name, c.args, c.value);
    EXPECT_EQ(get(port, c.name, c.args), c.readBack) << c.name << " " << c.value;
  }
  // Checked in the block itself, because a write and a read that shared the same wrong index would
  // agree in the loop above. IWS1 is record 1, and its current level 1 is slot 0.
  EXPECT_EQ(block().wordSets[1].dataset[0], 8);
  EXPECT_EQ(block().hubVisits, 4);
  // Writes that name no field change nothing.
  PlayerBlock before = block();
  set(port, "currentDataset", {"HUB", "1"}, "5");
  set(port, "levelColor", {"0", "IBA"}, "5");
  set(port, "backpackItemCount", {"1"}, "5");
  set(port, "visitedCount", {"SIGNIN"}, "5");
  set(port, "currentLevel", {"HUB"}, "5");
  // Comparing the encoded bytes covers each field the encoding holds in one step, so a refused
  // write that strayed into some other field would show too.
  uint8_t a[kPlayerBlockSize], b[kPlayerBlockSize];
  encodePlayerBlock(before, a);
  encodePlayerBlock(block(), b);
  EXPECT_EQ(std::vector<uint8_t>(a, a + kPlayerBlockSize), std::vector<uint8_t>(b, b + kPlayerBlockSize));
}

TEST_F(RecordTest, ALevelChangeClearsTheHistoryAndTheSameLevelKeepsIt) {
  // Three answers give a history of length 3. Writing level 1 over level 1 must leave it, and
  // writing 2 must empty it.
  answer(port, "IWS1", "CIC");
  set(port, "currentLevel", {"IWS1"}, "1");
  EXPECT_EQ(block().wordSets[1].historyLength, 3);
  set(port, "currentLevel", {"IWS1"}, "2");
  EXPECT_EQ(block().wordSets[1].historyLength, 0);
  EXPECT_EQ(block().wordSets[1].history[0], 0);
  // The level operand is needed: the current level is now 2, and the three answers were counted
  // under level 1.
  EXPECT_EQ(get(port, "wsTotalGuessCount", {"IWS1", "1"}), "3");  // the counts stay
}

// Tries a level above the range, 300 kept as 44, and one below it, -7. Used as an index, 44 would
// reach slot 43 of arrays that have four.
TEST_F(RecordTest, ALevelOutsideOneToFourIsNeverAnIndex) {
  set(port, "currentLevel", {"IWS1"}, "300");  // 44
  EXPECT_EQ(get(port, "currentLevel", {"IWS1"}), "44");
  block().activity9.level = -7;
  block().location = 9;  // only the current location reaches activity 9
  for (const char* code : {"IWS1", ""}) {
    EXPECT_EQ(get(port, "currentDataset", {code}), "") << code;
    EXPECT_EQ(get(port, "wsCurrentLevelEntryCount", {code}), "") << code;
    EXPECT_EQ(get(port, "wsTotalGuessCount", {code}), "") << code;
    set(port, "currentDataset", {code}, "1");
    set(port, "wsCurrentLevelEntryCount", {code}, "1");
    set(port, "wsTotalCorrectGuessCount", {code}, "1");
    // Must leave an out-of-range level as it is; the last check of the test finds activity 9 still
    // at -7.
    call(port, "autoLevel", {code});
  }
  // Answers at level 44 still enter the history and totalAnswers, both 6 afterwards, but no
  // per-level slot.
  answer(port, "IWS1", "CCCCCC");
  call(port, "autoLevel", {"IWS1"});
  const WordSetRecord& w = block().wordSets[1];
  EXPECT_EQ(w.level, 44);
  EXPECT_EQ(w.historyLength, 6);  // nothing decided
  EXPECT_EQ(w.totalAnswers, 6);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.answersAt[i], 0) << i;
    EXPECT_EQ(w.status[i], 0) << i;
    EXPECT_EQ(w.dataset[i], 0) << i;
  }
  EXPECT_EQ(block().activity9.level, -7);
}

TEST_F(RecordTest, NewGameKeepsLevelsAndEmptiesTheRest) {
  set(port, "currentLevel", {"IWS1"}, "3");
  // Answered after the level is set, since a level change empties the history. The three answers
  // thus count under level 3 and leave a history for newGame to clear.
  answer(port, "IWS1", "CCI");
  set(port, "wsCurrentLevelEntryCount", {"IWS1"}, "4");
  set(port, "visitedCount", {"IWS1"}, "2");
  set(port, "visitedCount", {"WVRIX5"}, "2");
  set(port, "currentLocation", "IMA");
  set(port, "levelColor", {"3", "IWS1"}, "1");
  call(port, "backpackAddItem", {"1"});
  call(port, "newGame");
  const WordSetRecord& w = block().wordSets[1];
  EXPECT_EQ(w.level, 3);
  EXPECT_EQ(w.historyLength, 0);
  EXPECT_EQ(w.history[0], 0);
  // Without a level this reads the slot of level 3, which newGame kept, and so the very one that
  // was set to 4.
  EXPECT_EQ(get(port, "wsCurrentLevelEntryCount", {"IWS1"}), "0");
  EXPECT_EQ(get(port, "visitedCount", {"IWS1"}), "0");
  EXPECT_EQ(get(port, "visitedCount", {"WVRIX5"}), "0");
  EXPECT_EQ(get(port, "currentLocation"), "HUB");
  EXPECT_EQ(get(port, "backpackItemCount", {"1"}), "0");
  // Level colours and guess counts outlast a new game, as the level does.
  EXPECT_EQ(get(port, "levelColor", {"3", "IWS1"}), "1");
  EXPECT_EQ(get(port, "wsTotalGuessCount", {"IWS1", "3"}), "3");
}

TEST_F(RecordTest, TheBackpackHoldsNoughtToNinetyNine) {
  block().backpack[0] = 99;
  call(port, "backpackAddItem", {"1"});
  call(port, "backpackRemoveItem", {"2"});
  call(port, "backpackAddItem", {"7"});
  // Item 0 would be slot -1 and item 7 slot 6, so both calls must do nothing.
  call(port, "backpackRemoveItem", {"0"});
  call(port, "backpackAddItem", {"6"});
  EXPECT_EQ(get(port, "backpackItemCount", {"1"}), "99");
  EXPECT_EQ(get(port, "backpackItemCount", {"2"}), "0");
  EXPECT_EQ(get(port, "backpackItemCount", {"6"}), "1");
}

// One correct answer raises four counters. INT32_MAX plus one must give INT32_MIN, which plain
// signed addition does not guarantee in C++, and -1 must become 0.
TEST_F(RecordTest, AnswerTotalsWrapInsteadOfOverflowing) {
  WordSetRecord& w = block().wordSets[0];
  w.totalCorrect = INT32_MAX;
  w.totalAnswers = INT32_MAX;
  w.correctAt[0] = INT32_MAX;
  w.answersAt[0] = -1;
  call(port, "correctGuess", {"IBA"});
  EXPECT_EQ(w.totalCorrect, INT32_MIN);
  EXPECT_EQ(w.totalAnswers, INT32_MIN);
  EXPECT_EQ(w.correctAt[0], INT32_MIN);
  EXPECT_EQ(w.answersAt[0], 0);
}

TEST_F(RecordTest, AnswersGoToActivitiesOneToSevenOnly) {
  PlayerBlock before = block();
  // A fresh player stands at the hub, so the empty code means HUB here. IMA is an activity without
  // a word-set record, and "iws1" fails because codes are case-sensitive.
  for (const char* code : {"HUB", "", "IMA", "END", "iws1"}) {
    call(port, "correctGuess", {code});
    call(port, "incorrectGuess", {code});
  }
  uint8_t a[kPlayerBlockSize], b[kPlayerBlockSize];
  encodePlayerBlock(before, a);
  encodePlayerBlock(block(), b);
  EXPECT_EQ(std::vector<uint8_t>(a, a + kPlayerBlockSize), std::vector<uint8_t>(b, b + kPlayerBlockSize));
  // Location 7 leads to record 6, as the records count from 0.
  block().location = 7;  // VBA: the empty code means it
  call(port, "correctGuess", {""});
  EXPECT_EQ(block().wordSets[6].totalCorrect, 1);
}

}  // namespace
