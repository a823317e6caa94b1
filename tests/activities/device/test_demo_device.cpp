// The device in the demo, played headless through the program's own start:
// the title screen's Device button opens the demo's own home screen; its map
// offers the hillside and the hillside at dusk, and choosing dusk takes the
// demo there; the options screen comes and goes; Close ends the device.
#include <gtest/gtest.h>

#include <cstring>

#include "activities/device/RTollbeck.h"
#include "engine/script/VXScriptValue.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/demo_run.h"
#include "game/RWorldPort.h"

namespace {

// Window points (the stage less 16, 16) of the demo's buttons.
constexpr int32_t kDeviceX = 578, kDeviceY = 290;  // the Device button at the right edge
constexpr int32_t kMapX = 245, kMapY = 260;        // home: Map
constexpr int32_t kOptionsX = 395, kOptionsY = 200;  // home: Options
constexpr int32_t kCloseX = 245, kCloseY = 200;    // home: Close
constexpr int32_t kDuskX = 454, kDuskY = 368;      // map: the hillside at dusk
constexpr int32_t kBackX = 74, kBackY = 446;       // map and options: Back
constexpr int32_t kQuitX = 398, kButtonsY = 442;

RTollbeck* device() { return dynamic_cast<RTollbeck*>(VXSymbolTable::global().objectNamed("device", false)); }

std::string variable(const char* name) {
  VXSymbolTable& t = VXSymbolTable::global();
  VXScriptValue* v = t.at(t.findExact(name, static_cast<int32_t>(std::strlen(name))));
  return v ? v->textOf() : "";
}

class DemoDevice : public DemoRun {};

TEST_F(DemoDevice, TheDeviceOpensItsScreensAndTravelsToDusk) {
  int32_t home = -1, map = -1, options = -1, back = -1, floorOnMap = 0;
  bool gone = false, closed = false;
  std::string duskAfter, place;
  std::vector<Step> steps = {
      {1000, [] {}, firstScriptWaits},
      {2500, [] { click(kDeviceX, kDeviceY); }},
      {2800, [&] { home = device() ? device()->screen() : -1; }},
      {2900, [] { click(kMapX, kMapY); }},
      {3200, [&] {
         map = device() ? device()->screen() : -1;
         floorOnMap = VXTrinketWindow::defaultWindow->zFloor();
       }},
      {3300, [] { click(kDuskX, kDuskY); }},
      {3600, [&] {
         gone = device() == nullptr;
         duskAfter = variable("dusk");
         place = RTollbeck::liveDevices() == 0 ? "none" : "some";
       }},
      {3700, [] { click(kDeviceX, kDeviceY); }},
      {4000, [] { click(kOptionsX, kOptionsY); }},
      {4300, [&] { options = device() ? device()->screen() : -1; }},
      {4400, [] { click(kBackX, kBackY); }},
      {4700, [&] { back = device() ? device()->screen() : -1; }},
      {4800, [] { click(kCloseX, kCloseY); }},
      {5100, [&] { closed = device() == nullptr; }},
      {5200, [] { click(kQuitX, kButtonsY); }},
  };
  EXPECT_EQ(play(steps, 15000), 0);
  EXPECT_EQ(home, RTollbeck::kHome);
  EXPECT_EQ(map, RTollbeck::kMap);
  EXPECT_EQ(floorOnMap, 1000);
  EXPECT_TRUE(gone);
  EXPECT_EQ(duskAfter, "1");
  EXPECT_EQ(place, "none");
  EXPECT_EQ(options, RTollbeck::kOptions);
  EXPECT_EQ(back, RTollbeck::kHome);
  EXPECT_TRUE(closed);
}

}  // namespace
