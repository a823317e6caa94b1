// Answers and auto-levelling.
#include "game/Levelling.h"

#include <algorithm>
#include <iterator>

namespace {

LevellingRow gTable[7];

// Counters wrap as unsigned 32-bit numbers rather than overflow.
void addOne(int32_t& n) { n = static_cast<int32_t>(static_cast<uint32_t>(n) + 1u); }

}  // namespace

LevellingRow* levellingRow(int32_t activity) {
  // Activities 1 to 7 map to indices 0 to 6. The pointer leads into the shared table, so a change
  // made through it lasts until resetLevellingTable.
  return activity >= 1 && activity <= 7 ? &gTable[activity - 1] : nullptr;
}

void resetLevellingTable() {
  for (LevellingRow& row : gTable) row = LevellingRow();
}

void recordAnswer(WordSetRecord& r, bool correct) {
  if (correct) addOne(r.totalCorrect);
  addOne(r.totalAnswers);
  if (isLevel(r.level)) {
    if (correct) addOne(r.correctAt[r.level - 1]);
    addOne(r.answersAt[r.level - 1]);
  }
  int32_t length = std::clamp(r.historyLength, 0, kHistoryMax);
  if (length == kHistoryMax) {
    // Shifts the entries down by one, dropping index 0, so the newest answer always goes in last.
    std::copy(std::begin(r.history) + 1, std::end(r.history), std::begin(r.history));
    length = kHistoryMax - 1;
  }
  r.history[length] = correct ? 1 : 0;
  r.historyLength = length + 1;
}

// With the default row, six correct answers in a row from an empty history give correct 6 and
// streak 6, which moves up. Ten answers with three correct, 3 being below 4, move down.
void autoLevelWordSet(WordSetRecord& r, const LevellingRow& row) {
  const int32_t level = r.level;
  if (!isLevel(level)) return;
  int32_t correct = 0, streak = 0, scanned = 0;
  // From the newest answer back; the oldest one counts as following a correct one.
  for (int32_t i = std::clamp(r.historyLength, 0, kHistoryMax) - 1; i >= 0; --i) {
    if (correct >= row.b || scanned >= row.y) break;
    ++scanned;
    if (r.history[i] != 1) continue;
    ++correct;
    if (i == 0 || r.history[i - 1] == 1) ++streak;
  }
  // The scan stops at row.b correct answers, so equality is enough here. Clearing the history
  // after a verdict means that the next one rests on new answers only.
  if (correct == row.b && streak >= row.a) {
    r.status[level - 1] = 1;
    if (r.enabled && level < 4) r.level = level + 1;
  } else if (scanned == row.y && correct < row.x) {
    r.status[level - 1] = 2;
    if (r.enabled && level > 1) r.level = level - 1;
  } else {
    return;
  }
  clearHistory(r);
}

void autoLevelActivity(ActivityLevelRecord& r) {
  if (!isLevel(r.level)) return;
  // Written before the level rises, so the status belongs to the level being left.
  r.status[r.level - 1] = 1;
  if (r.enabled && r.level < 4) ++r.level;
}
