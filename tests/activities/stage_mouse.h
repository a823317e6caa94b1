// Mouse input at stage points for the activity fixtures whose stage shows
// from (16, 16), as the game shows it: the window point is the stage point
// less 16 each way. Passes of 30 ms run after each step (the stage takes one
// move per 25 ms); a fixture whose activity needs longer says so in
// `mouse`.
#pragma once

#include "engine/stock/stock_stage_fixture.h"
#include "host/headless/headless.h"

class StageMouseTest : public StockStageTest {
 protected:
  struct MousePasses {
    int32_t afterDown = 1, afterMove = 1;
    bool restAfterUp = false;  // 600 ms more after a release, so that the next press is no double click
  };

  void press(int32_t x, int32_t y) {
    host::headless::mouseMove(x - 16, y - 16);
    passes(1, 30);
    host::headless::mouseDown(x - 16, y - 16);
    passes(mouse.afterDown, 30);
  }
  void moveTo(int32_t x, int32_t y) {
    host::headless::mouseMove(x - 16, y - 16);
    passes(mouse.afterMove, 30);
  }
  void release(int32_t x, int32_t y) {
    host::headless::mouseUp(x - 16, y - 16);
    passes(2, 30);
    if (mouse.restAfterUp) passes(1, 600);
  }
  // A press and a release, then the click forgotten.
  void click(int32_t x, int32_t y) {
    press(x, y);
    release(x, y);
    forgetClicks();
  }

  MousePasses mouse;
};
