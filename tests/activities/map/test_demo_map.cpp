// The map scene of the demo, played headless through the program's own
// start: the "Map" button opens the map over the title screen, a wrong way
// stops at its first wrong place (green, then red), a right way is drawn by
// an action queue and ends with its words, and Back closes it all.
#include <gtest/gtest.h>

#include <string>

#include "activities/map/RIWS2Map.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RText.h"
#include "game/RWorldPort.h"
#include "game/demo_run.h"
#include "golden.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// Window points (the stage's less 16, 16).
constexpr int32_t kMapButtonX = 578, kMapButtonY = 256, kBackX = 464, kBackY = 342, kQuitX = 398, kQuitY = 442;
struct Point {
  int32_t x, y;
};
constexpr Point kA{260, 284}, kB{240, 154}, kC{370, 244}, kE{470, 154};
// The map in the window.
constexpr host::Rect kMapArea{120, 84, 520, 364};
constexpr uint8_t kRightGreen = 2, kWrongRed = 249;

class DemoMap : public DemoRun {
 protected:
  static std::string words() {
    auto* t = dynamic_cast<RText*>(scriptObject("mapWords"));
    return t ? t->text() : "(none)";
  }
  // The stage's pixel at a window point.
  static uint8_t stagePixel(Point p) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    VXMemCanvas* c = VXTrinketWindow::defaultWindow ? VXTrinketWindow::defaultWindow->offscreenCanvas() : nullptr;
    if (!c || !c->lockBits(bits, pitch)) return 0;
    return bits[(p.y + 16) * pitch + p.x + 16];
  }
  static void pick(Point p) { click(p.x, p.y); }
};

TEST_F(DemoMap, AWrongWayShowsWhereItWentWrongAndARightOneIsDrawnByTheQueue) {
  bool opened = false, closed = false;
  std::string first, afterWrong, afterRight;
  int32_t mapsHeld = -1;
  uint8_t wrongLeg = 0, rightLeg = 0, lastLeg = 0;
  qvtools::RgbImage wrong, right;
  std::vector<Step> steps = {
      {1000, [] { click(kMapButtonX, kMapButtonY); }, firstScriptWaits},
      // The button answers at the end of its press.
      {1450,
       [&] {
         opened = dynamic_cast<RIWS2Map*>(scriptObject("m")) != nullptr;
         first = words();
       },
       [] { return scriptObject("m") != nullptr; }},
      // House, B, C, castle: wrong at B, 178 pixels at 150 a second.
      {1500, [] { pick(kB); }},
      {1700, [] { pick(kC); }},
      {1900, [] { pick(kE); }},
      {3600,
       [&] {
         afterWrong = words();
         wrongLeg = stagePixel({120 + 80, 84 + 150});
         wrong = golden::presented(kMapArea);
       }},
      // House, A, C, castle: right all the way, 355 pixels.
      {3700, [] { pick(kA); }},
      {3900, [] { pick(kC); }},
      {4100, [] { pick(kE); }},
      {7000,
       [&] {
         afterRight = words();
         PlayerRecord* visitor = RWorldPort::activePlayer();
         mapsHeld = visitor ? visitor->block().backpack[1] : -1;
         rightLeg = stagePixel({120 + 90, 84 + 215});
         lastLeg = stagePixel({120 + 300, 84 + 115});
         right = golden::presented(kMapArea);
       }},
      {7100, [] { click(kBackX, kBackY); }},
      {7400, [&] { closed = scriptObject("m") == nullptr && scriptObject("mapWords") == nullptr; }},
      {7500, [] { click(kQuitX, kQuitY); }},
  };
  EXPECT_EQ(play(steps, 20000), 0);
  EXPECT_TRUE(opened);
  EXPECT_EQ(first, "Click three places on the way.");
  EXPECT_EQ(afterWrong, "Not quite: red shows where it went wrong. Try again!");
  EXPECT_EQ(wrongLeg, kWrongRed);
  EXPECT_EQ(afterRight, "That is the way! The map goes into your backpack.");
  EXPECT_EQ(mapsHeld, 1);  // the queue's last step put the map into the backpack
  EXPECT_EQ(rightLeg, kRightGreen);
  EXPECT_EQ(lastLeg, kRightGreen);
  EXPECT_TRUE(golden::matches("demo_map_wrong", wrong));
  EXPECT_TRUE(golden::matches("demo_map_right", right));
  EXPECT_TRUE(closed);
}

}  // namespace
