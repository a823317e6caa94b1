// The dialog tests' pictures: paused on their first frame from the start and
// looping when started, as the game's art does (one that plays to its end
// hides itself).
#pragma once

#include "tools/fixtures/AseqBuilder.h"

namespace dialog_test {

inline qvtools::AseqSpec still(qvtools::AseqSpec spec) {
  auto& records = spec.sequences.front();
  records.insert(records.begin(), qvtools::AseqFrame{0, 0, -4, 0});
  records.insert(records.end() - 1, qvtools::AseqFrame{0, 0, -2, 0});  // a started one loops
  return spec;
}

}  // namespace dialog_test
