// The player block: its file layout and the resets of a new player and a new game.
#include "game/PlayerBlock.h"

#include <algorithm>
#include <iterator>

namespace {

// Calls f on every number of the block in file order. One list serves the
// encoder and the decoder, so the two cannot disagree.
template <class Block, class F>
void eachNumber(Block& b, F f) {
  // Takes the array by reference, const or not, so the same walk can read a block or fill one.
  auto all = [&](auto& array) {
    for (auto& n : array) f(n);
  };
  auto activity = [&](auto& a) {
    f(a.enabled);
    all(a.dataset);
    f(a.level);
    f(a.visits);
    all(a.status);
  };
  // This order is the file format: moving a line would misread existing files. The numbers add up
  // to 6 + 1 + 11 + 8 + 1 + 33 + 7 * 46 = 382, at four bytes each 1528, which is kPlayerBlockSize.
  // A field added here must change that constant too, or the encoder writes past its buffer.
  all(b.backpack);
  f(b.location);
  activity(b.activity9);
  all(b.locationVisits);
  f(b.hubVisits);
  for (auto& a : b.activity13to15) activity(a);
  for (auto& w : b.wordSets) {
    f(w.enabled);
    all(w.history);
    f(w.totalCorrect);
    all(w.dataset);
    f(w.totalAnswers);
    f(w.level);
    all(w.entryCount);
    f(w.historyLength);
    all(w.correctAt);
    all(w.answersAt);
    f(w.visits);
    all(w.status);
  }
}

}  // namespace

void encodePlayerBlock(const PlayerBlock& block, uint8_t out[kPlayerBlockSize]) {
  size_t at = 0;
  eachNumber(block, [&](const int32_t& n) {
    uint32_t u = static_cast<uint32_t>(n);
    // Lowest byte first whatever the machine's own order: 300 becomes 2C 01 00 00.
    for (int k = 0; k < 4; ++k) out[at++] = static_cast<uint8_t>(u >> (8 * k));
  });
}

PlayerBlock decodePlayerBlock(const uint8_t in[kPlayerBlockSize]) {
  PlayerBlock block;
  size_t at = 0;
  eachNumber(block, [&](int32_t& n) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(in[at++]) << (8 * k);
    n = static_cast<int32_t>(u);
  });
  return block;
}

bool activityFields(PlayerBlock& block, int32_t activity, ActivityFields& out) {
  // Works for both record types because they use the same names for these five fields.
  auto take = [&](auto& a) {
    out.enabled = &a.enabled;
    out.dataset = a.dataset;
    out.level = &a.level;
    out.visits = &a.visits;
    out.status = a.status;
  };
  // Cleared first, so a refused number leaves only null pointers. Otherwise the pointers lead into
  // block and are valid only as long as it is.
  out = ActivityFields();
  if (activity >= 1 && activity <= 7) {
    WordSetRecord& w = block.wordSets[activity - 1];
    take(w);
    out.wordSet = &w;
  } else if (activity == 9 || (activity >= 13 && activity <= 15)) {
    // Activity 14 is entry 1 of activity13to15.
    ActivityLevelRecord& a = activity == 9 ? block.activity9 : block.activity13to15[activity - 13];
    take(a);
    out.levelled = &a;
  } else {
    return false;
  }
  return true;
}

// Location 18 is entry 1 of locationVisits. The pointer leads into block, so writing through it
// changes the player's count.
int32_t* visitCount(PlayerBlock& block, int32_t number) {
  ActivityFields f;
  if (activityFields(block, number, f)) return f.visits;
  if (number == kHubLocation) return &block.hubVisits;
  if (number >= 17 && number <= 24) return &block.locationVisits[number - 17];
  return nullptr;
}

void resetPlayerBlock(PlayerBlock& block) {
  // Zeroes everything, including the datasets, answer counts and statuses that newPlayerGame
  // leaves alone.
  block = PlayerBlock();
  for (ActivityLevelRecord* a : {&block.activity9, &block.activity13to15[0], &block.activity13to15[1],
                                 &block.activity13to15[2]}) {
    a->enabled = 1;
    a->level = 1;
  }
  for (WordSetRecord& w : block.wordSets) {
    w.enabled = 1;
    w.level = 1;
  }
  newPlayerGame(block);
}

void newPlayerGame(PlayerBlock& block) {
  block.activity9.visits = 0;
  for (ActivityLevelRecord& a : block.activity13to15) a.visits = 0;
  for (int32_t& v : block.locationVisits) v = 0;
  block.hubVisits = 0;
  for (WordSetRecord& w : block.wordSets) {
    w.visits = 0;
    clearHistory(w);
    std::fill(std::begin(w.entryCount), std::end(w.entryCount), 0);
  }
  std::fill(std::begin(block.backpack), std::end(block.backpack), 0);
  block.location = kHubLocation;
}

void clearHistory(WordSetRecord& record) {
  std::fill(std::begin(record.history), std::end(record.history), 0);
  record.historyLength = 0;
}

void clampPlayerBlock(PlayerBlock& block) {
  // Only the history length is brought into range: -3 becomes 0 and 500 becomes 20. The other
  // numbers stay as read.
  for (WordSetRecord& w : block.wordSets) w.historyLength = std::clamp(w.historyLength, 0, kHistoryMax);
}
