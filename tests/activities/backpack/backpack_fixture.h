// Fixture of the backpack tests: the stock classes' headless stage shown
// from (16, 16) (mouse points are stage points - 16), scripts run to
// completion, a player "Ann" made through the world port, recording sound
// hooks and the backpack's art by id:
// - open animations 2000, 2002, 2003: five 200 x 160 frames at (0, 0),
//   colours 20-24 (2000), 30-34 (2002), 40-44 (2003); they hold at the end;
// - pages 2004-2007: three 30 x 20 frames at (205, 10 + 30 (L - 1)), colours
//   50 + 3 (L - 1) and on;
// - close animations 2008-2011: three 200 x 160 frames, colours 70-72;
// - item graphics (2101-2106): two 20 x 20 frames, colours 80 + 2 k and on;
// - add animations 2161-2164: three 20 x 20 frames, colours 100-102.
#pragma once

#include <string>
#include <vector>

#include "activities/backpack/RBackPack.h"
#include "activities/stage_mouse.h"
#include "platform/files/files_test_util.h"

namespace backpack_test {

using Lines = std::vector<std::string>;

class BackpackTest : public StageMouseTest {
 public:
  static Lines sounds;  // "play ID" (handle ID's count) and "stop HANDLE"

 protected:
  void SetUp() override;
  void TearDown() override;

  // Gives Ann `n` of an item through the world port.
  void give(int32_t item, int32_t n);
  int32_t saved(int32_t item);  // Ann's count in the world port
  // Time passes until the animations have run out (2 s at 25 ms a pass).
  void settle() { passes(80, 25); }
  // Handlers saying "b.EVENT" for the backpack b's four events.
  static std::string sayEvents();
  RBackPack* backpack() { return dynamic_cast<RBackPack*>(object("b")); }
  int32_t frameOf(int32_t tag);  // the frame of a child of b; 0 when hidden or missing

  ScratchDir scratch_;
};

}  // namespace backpack_test
