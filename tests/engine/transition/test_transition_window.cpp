// The transition window on the headless stage with a settable clock: scenes
// through the loader hooks, effects from their idle tasks, end hooks and
// completions, the instant black-out and display.
#include <gtest/gtest.h>

#include "engine/stage/VXBackground.h"
#include "engine/transition/VXTransitionWindow.h"
#include "host/messages.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWndCanvas.h"
#include "transition_fixture.h"

using namespace transition_test;

namespace {

// Exercises the stage's effects as the application runs them: a test sets the clock, application
// passes run the effect's idle task, and the frame buffer and effect state are read afterwards. An
// effect is started with a period and a completion functor; the functor fires once when the effect
// ends, and stays unfired when another effect or displayScreen cuts it short. Scene 1 with palette
// 1 is installed before a test body runs.
class TransitionTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    ASSERT_TRUE(stage->scene(1, 1));
  }
};

TEST_F(TransitionTest, DissolveOfSixtyTicksUncoversHalfAtThirtyAndAllAtTheEnd) {
  stage->goToBlack();
  Counter done;
  auto f = done.functor();
  atTick(600);
  stage->dissolve(60, 1, &f);
  EXPECT_EQ(stage->effectKind(), 1);
  pass();
  EXPECT_EQ(tilesShowingScene(), 0);
  atTick(630);
  pass();
  EXPECT_EQ(stage->effectState().tilesDone, 512);
  EXPECT_EQ(tilesShowingScene(), 512);
  EXPECT_EQ(done.count, 0);
  atTick(660);
  pass();
  // All 1024 tiles show, the top-left included, because a full display follows the effect's end;
  // the dissolve itself leaves that tile out.
  EXPECT_EQ(tilesShowingScene(), 1024);
  EXPECT_EQ(done.count, 1);
  EXPECT_EQ(stage->effectKind(), 0);
  EXPECT_FALSE(stage->effectRunning());
  atTick(700);
  pass(3);
  EXPECT_EQ(done.count, 1);
}

TEST_F(TransitionTest, NewEffectRunsTheShakesEndHookAndNotItsCompletion) {
  stage->displayScreen(0);
  Counter shakeDone, wipeDone;
  auto s = shakeDone.functor(), w = wipeDone.functor();
  atTick(600);
  stage->shake(60, 8, 8, &s);
  atTick(615);
  pass();
  EXPECT_TRUE(stage->scrollX() != 16 || stage->scrollY() != 16);
  stage->wipe(1, 30, 3, &w);
  // The scroll is back at 16, 16 before any pass runs: the shake's end hook must act inside the
  // wipe call, or the wipe would start from a shifted picture.
  EXPECT_EQ(stage->scrollX(), 16);
  EXPECT_EQ(stage->scrollY(), 16);
  EXPECT_EQ(stage->effectKind(), 3);
  // Past the wipe's end at 645 and also past 660, where the shake would have ended, so a shake
  // still running would have reported by now.
  atTick(700);
  pass(2);
  EXPECT_EQ(shakeDone.count, 0);
  EXPECT_EQ(wipeDone.count, 1);
  EXPECT_EQ(shown(600, 400), 0);
}

TEST_F(TransitionTest, ShakeShowsTheSceneAtEachOffsetAndEndsWhereItBegan) {
  stage->displayScreen(0);
  Counter done;
  auto f = done.functor();
  atTick(600);
  stage->shake(40, 0, 6, &f);
  // Half of the 40 ticks, where the reach is the full 6 and the offset lies in -6 to 5.
  atTick(620);
  pass();  // the step scrolls; the next update shows the new offset
  stage->update();
  int32_t dy = stage->scrollY() - 16;
  EXPECT_EQ(stage->scrollX(), 16);
  EXPECT_GE(dy, -6);
  EXPECT_LT(dy, 6);
  // Nothing else changed on the stage, yet the window follows the offset.
  EXPECT_EQ(shown(100, 100), effect_test::scenePixel(116, 116 + dy));
  atTick(640);
  pass(3);
  EXPECT_EQ(done.count, 1);
  EXPECT_EQ(stage->scrollY(), 16);
  EXPECT_TRUE(showsScene(100, 100));
  EXPECT_TRUE(showsScene(630, 470));
  // The one-shot hook ran and its slot was emptied: a later update that
  // blits nothing leaves nothing queued for the window.
  stage->blittingEnabled = false;
  stage->setDirtyFlag();
  stage->update();
  EXPECT_TRUE(stage->blitRegion(0).isEmpty());
}

TEST_F(TransitionTest, GoToBlackBlackensAndShutsTheUpdateOut) {
  stage->displayScreen(0);
  ASSERT_TRUE(showsScene(50, 50));
  stage->goToBlack();
  EXPECT_EQ(shown(50, 50), 0);
  EXPECT_EQ(shown(639, 479), 0);
  EXPECT_EQ(stage->canvas()->clipRegion().bounds(), VXRect(0, 0, 1, 1));
  EXPECT_FALSE(stage->blittingEnabled);
  EXPECT_TRUE(stage->background()->handlerMask & 0x01u);
  // A local, so it is destroyed before TearDown deletes the stage. Its bounds are canvas
  // coordinates; less the scroll of 16 they give window points.
  Box box(stage, VXRect(100, 100, 200, 200), 9);
  pass(2);
  EXPECT_EQ(shown(150 - 16, 150 - 16), 0);
}

TEST_F(TransitionTest, DisplayScreenShowsEverythingAndDropsQueuedClicks) {
  stage->goToBlack();
  Counter done, clicks;
  auto f = done.functor(), c = clicks.functor();
  stage->setMouseDownHandler(&c);
  atTick(600);
  stage->dissolve(60, 1, &f);
  host::headless::mouseDown(10, 10);
  host::headless::mouseUp(10, 10);
  stage->displayScreen(0);
  EXPECT_FALSE(stage->effectRunning());
  EXPECT_EQ(stage->effectKind(), 0);
  EXPECT_TRUE(showsScene(5, 5));
  EXPECT_TRUE(showsScene(639, 479));
  EXPECT_TRUE(stage->blittingEnabled);
  EXPECT_FALSE(stage->background()->handlerMask & 0x01u);
  // Past tick 660, when the dissolve would have ended: its completion must stay unfired because
  // displayScreen cancelled it.
  atTick(700);
  pass(4);
  EXPECT_EQ(clicks.count, 0);  // made during the effect: dropped
  EXPECT_EQ(done.count, 0);
}

TEST_F(TransitionTest, IrisThatKeepsItsRadiusStillEnds) {
  stage->displayScreen(0);
  const VXEffectState& s = stage->effectState();
  Counter done;
  auto f = done.functor();
  atTick(600);
  // Target and start are the same circle, so nothing changes on screen and time alone must end the
  // effect, at tick 630 and not at 629.
  stage->iris(30, 320, 240, 400, &f);
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.startRadius, 400);
  pass();
  atTick(629);
  pass();
  EXPECT_EQ(done.count, 0);
  atTick(630);
  pass();
  EXPECT_EQ(done.count, 1);
}

TEST_F(TransitionTest, IrisOnABlackScreenOpensFromTheMiddle) {
  stage->goToBlack();
  Counter done;
  auto f = done.functor();
  atTick(600);
  stage->iris(20, 0, 0, 100, &f);
  EXPECT_EQ(stage->effectKind(), 1);
  EXPECT_EQ(stage->effectState().startX, 320);
  EXPECT_EQ(stage->effectState().startY, 240);
  // Half way from 320, 240 towards 0, 0 the centre is 160, 120 and the radius 50, so 600, 440 is
  // still black. The final circle of radius 100 does not reach that point either; the display
  // after the end does.
  atTick(610);
  pass();
  EXPECT_TRUE(showsScene(160, 120));  // the centre half way
  EXPECT_EQ(shown(600, 440), 0);
  atTick(620);
  pass();
  EXPECT_EQ(done.count, 1);
  EXPECT_TRUE(showsScene(600, 440));  // the final display shows everything
}

TEST_F(TransitionTest, EffectsWithoutAPositivePeriodEndOnTheirFirstStep) {
  stage->goToBlack();
  Counter done;
  auto f = done.functor();
  // One functor serves all three effects, so the count adds up: periods of 0, -3 and 0 must each
  // end in a single pass.
  stage->dissolve(0, 1, &f);
  pass();
  EXPECT_EQ(done.count, 1);
  stage->wipe(0, -3, 3, &f);
  pass();
  EXPECT_EQ(done.count, 2);
  EXPECT_EQ(shown(320, 240), 0);
  stage->shake(0, 5, 5, &f);
  pass();
  EXPECT_EQ(done.count, 3);
  EXPECT_EQ(stage->scrollX(), 16);
}

TEST_F(TransitionTest, SceneFailuresLeaveTheStageAsItWas) {
  VXBackground* before = stage->background();
  // The loader returns null for id 7 and a stream cut to 64 bytes for id 2; both must be refused
  // before the background is replaced.
  EXPECT_FALSE(stage->scene(7, 1));  // no such picture
  EXPECT_FALSE(stage->scene(2, 1));  // damaged picture refused, the old one kept
  EXPECT_EQ(stage->background(), before);
  EXPECT_EQ(effect_test::pixelAt(*before->canvas(), 300, 200), effect_test::scenePixel(300, 200));
  EXPECT_FALSE(stage->scene(1, 9));  // no such palette: the picture stays installed
  EXPECT_FALSE(stage->scene(1, 2));  // palette too short
  VXTransitionWindow::setPictureLoader(nullptr);
  EXPECT_FALSE(stage->scene(1, 1));
}

TEST_F(TransitionTest, PaletteGoesThroughTheHighlightHook) {
  static int calls = 0;
  // The hook can change the colours before they reach the canvas, so its entry 100 shows up there,
  // while entry 50 keeps the fixture's red 50 and green 255 - 50 = 205. The counter is static so
  // that the lambda can use it without a capture.
  VXTransitionWindow::setPaletteHighlightHook([](VXColor* colours, int32_t) {
    ++calls;
    colours[100] = VXColor::rgb(1, 2, 3);
  });
  ASSERT_TRUE(stage->setPaletteFromPicture(1));
  EXPECT_EQ(calls, 1);
  VXColor c;
  stage->offscreenCanvas()->paletteColor(c, 100);
  EXPECT_EQ(c.r8(), 1);
  EXPECT_EQ(c.b8(), 3);
  stage->offscreenCanvas()->paletteColor(c, 50);
  EXPECT_EQ(c.r8(), 50);
  EXPECT_EQ(c.g8(), 205);
}

TEST_F(TransitionTest, SceneWithClickHandlerInstallsItAndClearingRemovesIt) {
  Counter clicks;
  auto f = clicks.functor();
  ASSERT_TRUE(stage->sceneWithClickHandler(1, 1, &f));
  ASSERT_NE(stage->background()->buttonDownHandler.get(), nullptr);
  stage->clearBackgroundClickHandler();
  EXPECT_EQ(stage->background()->buttonDownHandler.get(), nullptr);
}

TEST_F(TransitionTest, DoubleClickWhileDisabledArrivesAsButtonDown) {
  Counter downs, doubles;
  auto d = downs.functor(), dd = doubles.functor();
  stage->setMouseDownHandler(&d);
  stage->setDoubleClickHandler(&dd);
  stage->setDoubleClicksDisabled(1);
  // Called directly and not through the event queue, so no pass is needed.
  stage->onDoubleClick();
  EXPECT_EQ(downs.count, 1);
  EXPECT_EQ(doubles.count, 0);
  stage->setDoubleClicksDisabled(0);
  stage->onDoubleClick();
  EXPECT_EQ(doubles.count, 1);
}

}  // namespace
