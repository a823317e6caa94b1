// The push button on the headless stage: its looks under a real mouse, the
// click sounds, "hit", a script press, and its script properties.
#include <gtest/gtest.h>

#include "engine/stock/RPButton.h"
#include "host/clock.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "stock_stage_fixture.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

using Lines = std::vector<std::string>;

int gClicks = 0;
int32_t countClick(int32_t) { return ++gClicks; }

// Three 40 x 20 looks; the button shows them from (100, 100).
VXIStream* buttonLooks(int32_t) {
  return new MemoryStream(qvtools::buildAseq(qvtools::simpleAnimation(3, 40, 20, 10)));
}

class ButtonTest : public StockStageTest {
 protected:
  void SetUp() override {
    StockStageTest::SetUp();
    gClicks = 0;
    VXAnimation::loaderHook = buttonLooks;
    RPButton::clickSoundHook = countClick;
  }
  void TearDown() override {
    StockStageTest::TearDown();
    VXAnimation::loaderHook = nullptr;
    RPButton::clickSoundHook = nullptr;
  }
  RPButton* button() { return static_cast<RPButton*>(object("b")); }
  // One mouse action, then a loop pass 30 ms later (moves are taken at most
  // every 25 ms); returns the frame shown.
  int32_t mouse(void (*action)(int32_t, int32_t, int), int32_t x, int32_t y) {
    action(x, y, 0);
    passes(1, 30);
    return button()->frameNumber();
  }
  static void move(int32_t x, int32_t y, int) { host::headless::mouseMove(x, y); }
};

const char* kScene = "procedure onHit\n[\nsay pressed\n]\nb=RPButton 100 100 1\nset b clickSoundID 7\nset b hit onHit";

TEST_F(ButtonTest, PressDragOutAndInReleaseInside) {
  run(kScene, 30);
  ASSERT_NE(button(), nullptr);
  std::vector<int32_t> frames{mouse(host::headless::mouseDown, 120, 110), mouse(move, 300, 300),
                              mouse(move, 121, 111), mouse(host::headless::mouseUp, 121, 111)};
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 2, 1}));
  EXPECT_EQ(gClicks, 2);
  passes(5);
  EXPECT_EQ(lines, (Lines{"pressed"}));
}

TEST_F(ButtonTest, ReleaseOutsideSendsNothing) {
  run(kScene, 30);
  std::vector<int32_t> frames{mouse(host::headless::mouseDown, 120, 110), mouse(move, 300, 300),
                              mouse(host::headless::mouseUp, 300, 300)};
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 1}));
  EXPECT_EQ(gClicks, 1);
  passes(5);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ButtonTest, DoubleClickIsASecondPress) {
  run(kScene, 30);
  button()->onDoubleClick();
  EXPECT_EQ(button()->frameNumber(), 2);
  EXPECT_EQ(gClicks, 1);
}

TEST_F(ButtonTest, ScriptPressShowsPressedForPlayDelay) {
  run(kScene + std::string("\nset b playDelay 300\nplay b"), 30);
  EXPECT_EQ(button()->frameNumber(), 2);
  EXPECT_EQ(gClicks, 1);
  passes(1, 200);
  EXPECT_EQ(button()->frameNumber(), 2);
  passes(1, 150);
  EXPECT_EQ(button()->frameNumber(), 1);
  EXPECT_TRUE(lines.empty());  // a press sends no "hit"
}

// Sleeping between passes as long as the loop asks, the pressed look still
// ends on the first pass after playDelay.
TEST_F(ButtonTest, APressEndsOnTimeWhenTheLoopSleeps) {
  useAnimationBeat();
  run(kScene + std::string("\nset b playDelay 60\nplay b"), 30);
  ASSERT_EQ(button()->frameNumber(), 2);
  const uint64_t pressed = host::nowMs();
  for (int i = 0; i < 100 && button()->frameNumber() == 2; ++i) sleepThenPass();
  EXPECT_EQ(button()->frameNumber(), 1);
  EXPECT_EQ(host::nowMs(), pressed + 61);
}

TEST_F(ButtonTest, ScriptProperties) {
  run(kScene + std::string("\nset b playDelay 10\nget b playDelay d\nset b playDelay 51\nget b playDelay e\n"
                           "say d e\nset b clickSoundID 65535\nget b clickSoundID c\nsay c\nset b enabled 0\n"
                           "get b enabled n\nsay n"),
      60);
  EXPECT_EQ(lines, (Lines{"50 51", "-1", "0"}));
  EXPECT_EQ(button()->frameNumber(), 3);
  EXPECT_EQ(mouse(host::headless::mouseDown, 120, 110), 3);  // disabled: the mouse is ignored
  host::headless::mouseUp(120, 110);
  passes(2, 30);
  button()->setProperty("enabled", "1");
  EXPECT_EQ(button()->frameNumber(), 1);
  button()->playClickSound();  // 65535: no click
  EXPECT_EQ(gClicks, 0);
  std::string d;
  button()->describe(d);
  EXPECT_EQ(d, "100 100");
}

TEST_F(ButtonTest, FactoryNeedsTheLoaderAndAnId) {
  EXPECT_EQ(RObject::create("RPButton", kArgEnd), nullptr);
  VXAnimation::loaderHook = nullptr;
  EXPECT_EQ(RObject::create("RPButton", "5", kArgEnd), nullptr);
  VXAnimation::loaderHook = buttonLooks;
  RObject* b = RObject::create("RPButton", "5", kArgEnd);
  ASSERT_NE(b, nullptr);
  RObject* copy = b->clone();  // a copy is a button too
  ASSERT_NE(dynamic_cast<RPButton*>(copy), nullptr);
  copy->callMethod("default", kArgEnd);
  EXPECT_EQ(static_cast<RPButton*>(copy)->frameNumber(), 2);
  delete copy;
  delete b;
}

}  // namespace
