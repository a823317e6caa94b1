// The backpack in the demo, played headless: a whisper of the grove puts a
// pebble in the visitor's backpack, the "Backpack" button in the top strip
// opens it on that item, its buckle closes it, and the count is in the
// player data file for the next start, whose backpack shows it again.
#include <gtest/gtest.h>

#include "activities/backpack/RBackPack.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXAnimation.h"
#include "game/RWorldPort.h"
#include "game/demo_run.h"
#include "golden.h"

namespace {

// Window points (stage points - 16).
constexpr int32_t kQuitX = 398, kButtonsY = 442, kGroveX = 245, kGroveY = 300;
constexpr int32_t kBagButtonX = 578, kBagButtonY = 222, kPuzzleBackX = 440, kPuzzleBackY = 424;
// The backpack opens at (216, 110): its buckle at (347..367, 268..298).
constexpr int32_t kBuckleX = 341, kBuckleY = 267;

RBackPack* demoBackpack() {
  return dynamic_cast<RBackPack*>(VXSymbolTable::global().objectNamed("backpack", false));
}

class DemoBackpack : public DemoRun {};

TEST_F(DemoBackpack, TheGroveFillsItTheButtonOpensItAndTheBuckleClosesIt) {
  int32_t levelOpen = -1, shown = -1, levelClosed = -1, saved = -1;
  qvtools::RgbImage open;
  std::vector<Step> steps = {
      // The grove whispers (a pebble goes into the backpack) and opens the
      // puzzle corner, which Back closes again.
      {1000, [] { click(kGroveX, kGroveY); }, greeted},
      {1300, [] { click(kPuzzleBackX, kPuzzleBackY); }},
      {1500, [] { click(kBagButtonX, kBagButtonY); }},
      {2900, [&] {
         RBackPack* b = demoBackpack();
         levelOpen = b ? b->level() : -1;
         shown = b && b->itemGraphic(1) ? b->itemGraphic(1)->isVisible() : -1;
         open = golden::presented({200, 80, 520, 320});
       }},
      {3000, [] { click(kBuckleX, kBuckleY); }},
      {3900, [&] {
         RBackPack* b = demoBackpack();
         levelClosed = b ? b->level() : -1;
         PlayerRecord* visitor = RWorldPort::activePlayer();
         saved = visitor ? visitor->block().backpack[0] : -1;
       }},
      {4000, [] { click(kQuitX, kButtonsY); }},
  };
  EXPECT_EQ(play(steps, 20000), 0);
  EXPECT_EQ(levelOpen, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(levelClosed, 0);
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(golden::matches("demo_backpack", open));

  // The next start reads the count from the data file.
  int32_t again = -1;
  steps = {
      {1000, [&] {
         PlayerRecord* visitor = RWorldPort::activePlayer();
         again = visitor ? visitor->block().backpack[0] : -1;
       },
       firstScriptWaits},
      {1100, [] { click(kQuitX, kButtonsY); }},
  };
  EXPECT_EQ(play(steps, 10000), 0);
  EXPECT_EQ(again, 1);
}

}  // namespace
