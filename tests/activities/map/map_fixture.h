// Fixture of the map path tests: the action tests' stage (shown from
// (16, 16), scripts run to completion, the leaf classes registered) with the
// map's classes installed. Animation 300 is a 300 x 200 map of colour 40,
// 301 a 20 x 10 overlay of colour 44; other ids have none. scene() makes
// the map m at (100, 100), z 5, with the map graphic, lines 1 pixel wide,
// the correct route (0,0) (100,0) (100,100), the player's route
// (0,0) (100,0) (200,0), and "m finished" said at each "finished".
#pragma once

#include <string>

#include "activities/map/RIWS2Map.h"
#include "game/actions/action_fixture.h"
#include "host/clock.h"

namespace map_test {

constexpr uint8_t kMapColour = 40, kOverlayColour = 44, kGrowing = 5, kRight = 7, kWrong = 9;

class MapTest : public ActionTest {
 protected:
  void SetUp() override;

  // The scene, then `after`.
  void scene(const std::string& after = "");
  RIWS2Map* map() { return dynamic_cast<RIWS2Map*>(object("m")); }
  // Starts the move from the program (not inside a script's call, so that
  // its "finished" reaches the script) and notes the time.
  void startMove() {
    moveStart = host::nowMs();
    map()->move();
  }
  // Passes of at most 10 ms until `ms` have gone by since the move began.
  void until(uint64_t ms);
  uint64_t sinceMove() const { return host::nowMs() - moveStart; }
  // The stage pixel at a point of the map (the map stands at (100, 100)).
  uint8_t at(int32_t x, int32_t y) { return pixel(100 + x, 100 + y); }

  uint64_t moveStart = 0;
};

}  // namespace map_test
