// Helpers of the stage tests: a headless program with the 640x480 stage on a
// 672x512 canvas scrolled by (16, 16), a box trinket, an event recorder, and
// a stream over bytes in memory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXPaletteCache.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/display.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "memory_stream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWndCanvas.h"
#include "headless_app.h"

namespace stagetest {

// A stream over bytes in memory, whole or read in windows.
using MemStream = MemoryStream;

// Records script events and hooks as "name event".
struct Log {
  std::vector<std::string> lines;
  std::vector<std::string>* target = &lines;
  int32_t note(VXWord text) {
    target->push_back(reinterpret_cast<const char*>(text));
    return 0;
  }
};

// A rectangle of one palette index.
class Box : public VXTrinket {
 public:
  Box(VXTrinketWindow* w, const VXRect& r, int32_t zValue, uint8_t colour, const char* name = "box")
      : VXTrinket(w, 1), colour_(colour), name_(name) {
    registerBindings();
    setBoundsRect(r);
    setZ(zValue);
    invalidateAll();
  }
  Box(const Box& o) : VXTrinket(o), colour_(o.colour_), name_(o.name_) {}
  RObject* clone() const override {
    auto* c = new Box(*this);
    copyMembersTo(c);
    return c;
  }
  void draw() override {
    VXMemCanvas* c = offscreenCanvas();
    c->fillColor = VXColor{0, 0, 0, colour_};
    c->frameOn = 0;
    c->fillOn = 1;
    c->drawRect(bounds());
    ++draws;
  }
  // Script events and the hooks go to the log as "<name> <what>".
  void record(Log& log) {
    log_ = &log;
    for (const char* e : {"mouseDown", "mouseUp", "dblClick", "flyOn", "flyOff", "paused"}) {
      texts_.push_back(name_ + " " + e);
      VXMemberFunctor<Log> f(&log, &Log::note, reinterpret_cast<VXWord>(texts_.back().c_str()));
      bindEvent(e, &f, nullptr);
    }
  }
  uint8_t colour_;
  std::string name_;
  int draws = 0;

 private:
  Log* log_ = nullptr;
  std::deque<std::string> texts_{};  // stable addresses for the bound texts
};

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startHeadless();
    host::headless::setNowMs(1000);
    app = makeGameApp();
    makeStage(new VXBackground);
    VXTrinketWindow::nextMoveTime = 0;
    VXAnimation::resetBeat();
  }
  void TearDown() override {
    delete stage;
    stage = nullptr;
    app.reset();
    VXPaletteCache::freeAll();
    VXAnimation::loaderHook = nullptr;
    VXAnimation::soundHook = nullptr;
    VXAnimation::paletteHook = nullptr;
    host::shutdown();
  }
  void makeStage(VXBackground* background) {
    stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), background, 0, 672, 512, false);
    stage->scrollTo(16, 16);
    stage->activate();
    VXStaticFunctor beat(&VXAnimation::clockTickHook), clear(&VXAnimation::clearClockTickHook);
    stage->setUpdateHook(2, &beat);
    stage->setUpdateHook(3, &clear);
    pump();
  }
  // Runs loop passes until the queue is empty (and at least one).
  void pump() {
    for (int i = 0; i < 50 && app->runPass(); ++i) {
    }
  }
  void advance(uint64_t ms) {
    host::headless::advanceMs(ms);
    pump();
  }
  // A pixel of the off-screen canvas, in stage coordinates.
  uint8_t stagePixel(int32_t x, int32_t y) {
    uint8_t* bits;
    int32_t pitch;
    if (!stage->offscreenCanvas()->lockBits(bits, pitch)) return 0;
    return bits[y * pitch + x];
  }
  // A pixel of the frame buffer (what the window shows), in window coordinates.
  uint8_t screenPixel(int32_t x, int32_t y) {
    host::display::Frame f;
    if (!host::display::frame(f)) return 0;
    return f.pixels[y * f.pitch + x];
  }
  std::unique_ptr<VXApp> app;
  VXTrinketWindow* stage = nullptr;
  Log log;
};

}  // namespace stagetest
