// The running-effect slot: its idle task, the completion notified once when
// an effect ends on its own, and the end hook that runs (instead of the
// completion) when a new effect cuts the old one off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/transition/VXEffectSlot.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "headless_app.h"

namespace {

struct Log {
  std::vector<std::string> lines;
  VXEffectSlot* slot = nullptr;
  int stepsLeft = 1000;
  int32_t note(VXWord text) {
    lines.emplace_back(reinterpret_cast<const char*>(text));
    return 0;
  }
  // A step that ends its own effect after a number of passes.
  int32_t step() {
    lines.emplace_back("step");
    if (--stepsLeft == 0) {
      slot->stop();
      slot->notify();
    }
    return 0;
  }
};

class EffectSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startHeadless();
    app = makeGameApp();
    for (int i = 0; i < 20 && app->runPass(); ++i) {
    }
    log.slot = &slot;
  }
  void TearDown() override {
    slot.stop();
    app.reset();
    host::shutdown();
  }
  VXMemberFunctor<Log> says(const char* text) { return VXMemberFunctor<Log>(&log, &Log::note, reinterpret_cast<VXWord>(text)); }
  VXMemberFunctor<Log> stepper() { return VXMemberFunctor<Log>(&log, &Log::step); }
  void passes(int n) {
    for (int i = 0; i < n; ++i) app->runPass();
  }
  std::unique_ptr<VXApp> app;
  VXEffectSlot slot;
  Log log;
};

TEST_F(EffectSlotTest, EffectEndingOnItsOwnNotifiesOnceAndLeavesTheIdleList) {
  auto done = says("done");
  auto step = stepper();
  log.stepsLeft = 3;
  size_t tasks = app->idleList().count();
  slot.start(&done, step, nullptr);
  EXPECT_EQ(app->idleList().count(), static_cast<int32_t>(tasks) + 1);
  passes(6);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"step", "step", "step", "done"}));
  EXPECT_FALSE(slot.running());
  EXPECT_EQ(app->idleList().count(), static_cast<int32_t>(tasks));
}

TEST_F(EffectSlotTest, NewEffectRunsTheOldEndHookAndNotTheOldCompletion) {
  auto firstDone = says("first done"), secondDone = says("second done");
  auto restore = says("restore scroll");
  auto step = stepper();
  slot.start(&firstDone, step, &restore);
  passes(1);
  slot.start(&secondDone, step, nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"step", "restore scroll"}));
  EXPECT_EQ(slot.endHook(), nullptr);
  log.lines.clear();
  log.stepsLeft = 1;
  passes(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"step", "second done"}));
}

TEST_F(EffectSlotTest, StoppingDropsTheEndHookUnrunAndKeepsTheCompletionQuiet) {
  auto done = says("done");
  auto hook = says("hook");
  auto step = stepper();
  slot.start(&done, step, &hook);
  slot.stop();
  passes(2);
  EXPECT_TRUE(log.lines.empty());
  // A later effect finds no end hook to run.
  slot.start(nullptr, step, nullptr);
  EXPECT_TRUE(log.lines.empty());
}

// A completion that starts the next effect replaces itself while it runs.
struct Chain {
  VXEffectSlot* slot = nullptr;
  int started = 0;
  int32_t next() {
    if (started++ < 2) {
      VXMemberFunctor<Chain> again(this, &Chain::next);
      VXStaticFunctor idle(nullptr);
      slot->start(&again, idle, nullptr);
      slot->stop();
      slot->notify();
    }
    return 0;
  }
};

TEST_F(EffectSlotTest, CompletionMayStartTheNextEffect) {
  Chain chain;
  chain.slot = &slot;
  VXMemberFunctor<Chain> first(&chain, &Chain::next);
  VXStaticFunctor idle(nullptr);
  slot.start(&first, idle, nullptr);
  slot.stop();
  slot.notify();
  EXPECT_EQ(chain.started, 3);
}

}  // namespace
