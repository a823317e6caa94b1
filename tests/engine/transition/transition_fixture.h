// The headless stage for the transition-window and composite tests: the
// application, a 640x480 transition window over a 672x512 canvas scrolled
// to (16, 16), a settable clock, scene picture and palette loaders over
// bytes made by the fixture writer, and a plain box trinket.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effect_canvas.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stage/VXTrinket.h"
#include "host/display.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "memory_stream.h"

namespace transition_test {

// A whole-window stream over bytes in memory.
using ByteStream = MemoryStream;

// A trinket that paints its bounds in one palette index and can run a
// callback from its tick.
class Box : public VXTrinket {
 public:
  Box(VXTrinketWindow* w, const VXRect& r, int32_t colour) : VXTrinket(w, 1), colour(colour) {
    setBoundsRect(r);
    invalidate();
  }
  RObject* clone() const override { return new Box(*this); }
  void draw() override;
  void tick() override {
    ++ticks;
    if (onTick) onTick();
  }
  int32_t colour;
  int ticks = 0;
  std::function<void()> onTick;
};

// Counts invocations of a functor made from it.
struct Counter {
  int count = 0;
  int32_t hit() { return ++count, 0; }
  VXMemberFunctor<Counter> functor() { return VXMemberFunctor<Counter>(this, &Counter::hit); }
};

// The bytes the loaders hand out; pictures by id 1 (the pattern scene) and
// 2 (damaged), the palette by id 1.
std::vector<uint8_t> scenePictureBytes();
std::vector<uint8_t> damagedPictureBytes();
std::vector<uint8_t> paletteBytes();
VXIStream* loadPicture(int32_t id);
VXIStream* loadPalette(int32_t id);

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the clock to a tick count (ticks are sixtieths of a second).
  void atTick(uint64_t tick) { host::headless::setNowMs(tick * 100 / 6 + (tick * 100 % 6 ? 1 : 0)); }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) app->runPass();
  }
  // Frame-buffer index at a window point (the stage sits at the frame origin).
  uint8_t shown(int32_t x, int32_t y);
  bool showsScene(int32_t x, int32_t y) { return shown(x, y) == effect_test::scenePixel(x + 16, y + 16); }
  int tilesShowingScene();

  std::unique_ptr<VXApp> app;
  VXTransitionWindow* stage = nullptr;
};

}  // namespace transition_test
