// The list of puzzle sets.
#include "activities/puzzle/RPuzzleSet.h"

#include "activities/puzzle/RPuzzle.h"

// Hands out sets held through unique_ptr, so a pointer from at() survives later growth; empty sets
// added on the way to an index also count in randomSet's draw.
RPuzzleSet* RPuzzleSetList::at(int16_t index) {
  if (index < 0) return sets_.empty() ? nullptr : sets_.front().get();
  while (static_cast<int32_t>(sets_.size()) <= index) sets_.push_back(std::make_unique<RPuzzleSet>());
  return sets_[static_cast<size_t>(index)].get();
}

RPuzzleSet* RPuzzleSetList::randomSet() {
  if (sets_.empty()) return nullptr;
  return sets_[static_cast<size_t>(RPuzzle::randomIndex(count(), -1))].get();
}
