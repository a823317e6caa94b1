// Fixture of the stock class tests that need a stage: the interpreter
// fixture plus a headless 640 x 480 stage window (the default window) over a
// 672 x 512 off-screen canvas with a picture background, the font hooks and
// the input hooks, and a pixel reader of the off-screen canvas.
#pragma once

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/input/VXFrameInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXTextDraw.h"
#include "engine/script/script_fixture.h"
#include "host/headless/headless.h"

class StockStageTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    vxInstallFontHooks();
    vxInstallInput();
    auto* picture = new VXPictureHolder(672, 512, 8);
    picture->canvas()->fillBackground(VXColor::paletteIndex(7));
    VXTrinketWindow::nextMoveTime = 0;  // the move limiter is class-wide: another test may have left it late
    stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), picture, 0, 672, 512, false);
    stage->activate();
    stage->invalidateAll();
    passes(3);
  }
  void TearDown() override {
    delete script;
    script = nullptr;
    table().clear();
    VXTrinketWindow::backgroundCursor = nullptr;
    delete stage;
    stage = nullptr;
    ScriptTest::TearDown();
  }
  uint8_t pixel(int32_t x, int32_t y) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (!stage->offscreenCanvas()->lockBits(bits, pitch)) return 0;
    return bits[y * pitch + x];
  }
  // The animations' shared beat on the stage, as the game's stage has it:
  // animations step on it, and the loop sleeps between beats.
  void useAnimationBeat() {
    VXAnimation::resetBeat();
    VXStaticFunctor beat(&VXAnimation::clockTickHook), clear(&VXAnimation::clearClockTickHook);
    stage->setUpdateHook(2, &beat);
    stage->setUpdateHook(3, &clear);
  }
  // The input translator outlives the backend and remembers the last press:
  // a click far from everything, long enough ago, so that the next press is
  // no double click.
  void forgetClicks() {
    host::headless::mouseDown(639, 479);
    host::headless::mouseUp(639, 479);
    passes(1, 600);
  }
  // The first-row-wise count of pixels of one value in a rectangle.
  int32_t countPixels(const VXRect& r, uint8_t value) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += pixel(x, y) == value;
    return n;
  }

  VXTrinketWindow* stage = nullptr;
};
