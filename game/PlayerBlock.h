// A player's progress as numbers: the per-activity levelling records, the
// visit and backpack counts and the current location, and the 1528-byte
// little-endian block of the player data file that holds them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPlayerBlockSize = 1528;
constexpr int32_t kHistoryMax = 20;
constexpr int32_t kHubLocation = 11;

// Activities 9 and 13 to 15 (IMA, WMA, VMA): levels without an answer history.
struct ActivityLevelRecord {
  int32_t enabled = 0;     // auto-levelling on when non-zero
  int32_t dataset[4] = {};  // current dataset of levels 1 to 4
  int32_t level = 0;       // current level, 1 to 4
  int32_t visits = 0;
  int32_t status[4] = {};  // of levels 1 to 4: 0 none, 1 levelled up from it, 2 down
};

// Activities 1 to 7 (IBA, IWS1, IWS2, WBA, WWS1, WWS2, VBA).
struct WordSetRecord {
  int32_t enabled = 0;
  int32_t history[kHistoryMax] = {};  // oldest first: 1 correct, 0 incorrect
  int32_t totalCorrect = 0;
  int32_t dataset[4] = {};
  int32_t totalAnswers = 0;
  int32_t level = 0;
  int32_t entryCount[4] = {};
  int32_t historyLength = 0;          // entries of history in use
  int32_t correctAt[4] = {};          // correct answers at levels 1 to 4
  int32_t answersAt[4] = {};
  int32_t visits = 0;
  int32_t status[4] = {};
};

struct PlayerBlock {
  int32_t backpack[6] = {};        // counts of items 1 to 6, each 0 to 99
  int32_t location = 0;            // current location number
  ActivityLevelRecord activity9;
  int32_t locationVisits[8] = {};  // locations 17 to 24
  int32_t hubVisits = 0;           // location 11
  ActivityLevelRecord activity13to15[3];
  WordSetRecord wordSets[7];       // activities 1 to 7
};

// The block as the file holds it, field by field.
void encodePlayerBlock(const PlayerBlock& block, uint8_t out[kPlayerBlockSize]);
PlayerBlock decodePlayerBlock(const uint8_t in[kPlayerBlockSize]);

// The fields every levelled activity has, wherever they live in the block.
struct ActivityFields {
  int32_t* enabled = nullptr;
  int32_t* dataset = nullptr;  // four
  int32_t* level = nullptr;
  int32_t* visits = nullptr;
  int32_t* status = nullptr;   // four
  WordSetRecord* wordSet = nullptr;          // activities 1 to 7 only
  ActivityLevelRecord* levelled = nullptr;   // activities 9 and 13 to 15 only
};

// The fields of activity 1 to 7, 9 or 13 to 15; false for any other number.
bool activityFields(PlayerBlock& block, int32_t activity, ActivityFields& out);
// The visit count of an activity, of location 11 or of locations 17 to 24; null otherwise.
int32_t* visitCount(PlayerBlock& block, int32_t number);
inline bool isLevel(int32_t level) { return level >= 1 && level <= 4; }

// A new player: every activity enabled at level 1, then newPlayerGame.
void resetPlayerBlock(PlayerBlock& block);
// Visits, histories, entry counts and the backpack emptied, at HUB; levels,
// datasets, answer counts and statuses stay.
void newPlayerGame(PlayerBlock& block);
// The answer history of activity 1 to 7 emptied.
void clearHistory(WordSetRecord& record);
// A history length outside 0 to 20 (a damaged or foreign file) brought into range.
void clampPlayerBlock(PlayerBlock& block);
