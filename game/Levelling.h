// Auto-levelling: the answers of the last twenty questions of an activity
// and the rule that moves a player between levels 1 and 4 over them.
#pragma once

#include <cstdint>

#include "game/PlayerBlock.h"

// For one of activities 1 to 7: B correct answers move a player up when at
// least A of them follow a correct answer; fewer than X correct among the
// last Y answers move the player down.
struct LevellingRow {
  int32_t a = 5, b = 6, x = 4, y = 10;
};

// The row of activity 1 to 7 (shared by every world port); null for any other number.
LevellingRow* levellingRow(int32_t activity);
// Every row back to A 5, B 6, X 4, Y 10.
void resetLevellingTable();

// One answer: the totals, the counts of the current level (when it is 1 to
// 4) and the history, whose oldest entry goes once twenty are kept.
void recordAnswer(WordSetRecord& record, bool correct);
// The rule over the history of activity 1 to 7. Going up or down writes the
// status of the level left and empties the history; the level moves only
// while levelling is enabled and stays within 1 to 4. A current level
// outside 1 to 4 changes nothing.
void autoLevelWordSet(WordSetRecord& record, const LevellingRow& row);
// Activities 9 and 13 to 15: the status of the current level becomes 1 and,
// while enabled, the level goes up by one to at most 4.
void autoLevelActivity(ActivityLevelRecord& record);
