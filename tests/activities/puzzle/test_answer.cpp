// The answer on its own: centring in a rectangle, going home, the hot point,
// its sounds and their class defaults, cursors, copies, and an answer that
// its own handler deletes.
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace kit_test {
namespace {

class AnswerTest : public KitTest {
 protected:
  RAnswer* answer(const char* var = "a") { return get<RAnswer>(var); }
};

TEST_F(AnswerTest, SnapCentresTheInnerRectangleDroppingHalfPixels) {
  // A 45 x 23 card with insets 5 left and 3 top: its inner rectangle is 40 x 20.
  run("a=RGraphicAnswer 300 300 20 102 x\nset a extraLeft 5\nset a extraTop 3\nset a snapSound 9", 30);
  answer()->snapToRect(0, 0, 101, 50);
  EXPECT_EQ(answer()->x(), 25);
  EXPECT_EQ(answer()->y(), 12);
  EXPECT_EQ(answer()->innerRect(), VXRect(30, 15, 70, 35));
  EXPECT_EQ(sounds, (std::vector<int32_t>{9}));
}

TEST_F(AnswerTest, GoHomeWaitsUntilTheAnswerIsPutDown) {
  run("a=RGraphicAnswer 50 300 20 100 x\nset a goHomeSound 4\nset a x 200", 30);
  press({204, 294});
  answer()->goHome();
  EXPECT_EQ(answer()->x(), 200);  // carried: neither moved nor heard
  EXPECT_TRUE(sounds.empty());
  release({204, 294});
  EXPECT_EQ(answer()->isCarried(), 0);
  answer()->setZ(3);
  answer()->goHome();
  expectAt("a", 50, 300, 20);
  EXPECT_EQ(sounds, (std::vector<int32_t>{4}));
}

TEST_F(AnswerTest, TheHotPointFollowsTheAnswer) {
  run("a=RGraphicAnswer 100 200 20 100 x\nset a hotPointX 10\nset a hotPointY 5", 30);
  EXPECT_EQ(prop("a", "hotPointX"), "110");
  answer()->moveTo(150, 220);
  EXPECT_EQ(prop("a", "hotPointX"), "160");
  EXPECT_EQ(prop("a", "hotPointY"), "225");
  EXPECT_EQ(answer()->hotPoint(), VXPoint(160, 225));
}

TEST_F(AnswerTest, TheCommandsReachOnlyAnswersMadeAfterThem) {
  run("a=RGraphicAnswer 50 300 20 100 x\nSetAnswerSnapSound 12\nSetAnswerPickUpSound 70000\n"
      "b=RGraphicAnswer 150 300 20 100 y",
      30);
  EXPECT_EQ(prop("a", "snapSound"), "0");
  EXPECT_EQ(prop("b", "snapSound"), "12");
  EXPECT_EQ(prop("b", "pickUpSound"), "4464");  // kept as 16 bits
  // Sound 0 is silence, with the hook installed.
  click({54, 294});
  EXPECT_TRUE(sounds.empty());
  click({154, 294});
  EXPECT_EQ(sounds, (std::vector<int32_t>{4464}));
}

TEST_F(AnswerTest, PressAndDoubleClickPickUpReleaseDrops) {
  run("a=RGraphicAnswer 50 300 20 100 x\n" + sayEvents("a", {"pickedUp", "dropped"}) +
          "procedure down\n[\nsay \"a.mouseDown\"\n]\nset a mouseDown down\n",
      30);
  click({54, 294});
  EXPECT_EQ(lines, (Lines{"a.pickedUp", "a.mouseDown", "a.dropped"}));
  lines.clear();
  answer()->onDoubleClick();
  EXPECT_EQ(lines, (Lines{"a.pickedUp"}));
  EXPECT_EQ(answer()->isCarried(), 1);
}

TEST_F(AnswerTest, ADisabledAnswerCannotBeHitOrDragged) {
  run("a=RGraphicAnswer 50 300 20 100 x\n" + sayEvents("a", {"pickedUp"}), 30);
  answer()->disable();
  EXPECT_EQ(prop("a", "movable"), "0");
  drag({{54, 294}, {200, 200}});
  EXPECT_TRUE(lines.empty());
  expectAt("a", 50, 300, 20);
  answer()->enable();
  click({54, 294});
  EXPECT_EQ(lines, (Lines{"a.pickedUp"}));
}

TEST_F(AnswerTest, AnAnswerDeletedByItsPickedUpHandlerIsNotTouchedAgain) {
  // The procedure is first bound to an event that does not come, then to a1's pickedUp.
  afterA1InC1("", "procedure gone\n[\nsay \"a1.pickedUp\"\ndrop a1\n]\nset c2 answerFlyOff gone\n");
  get<RAnswer>("a1")->bindEvent("pickedUp", object("c2")->findMember("answerFlyOff")->functorA(), nullptr);
  drag({{134, 109}, {300, 250}});
  // The puzzle's pick-up handler did not run: c1 was not told.
  EXPECT_EQ(lines, (Lines{"a1.pickedUp"}));
  EXPECT_EQ(object("a1"), nullptr);
  EXPECT_EQ(prop("c1", "answerCount"), "1");
  EXPECT_EQ(prop("c1", "isFull"), "0");
}

TEST_F(AnswerTest, CursorsComeFromTheClassDefaultsWhenTheAnswerIsMade) {
  auto* hand = reinterpret_cast<VXCursor*>(0x1000);
  auto* fist = reinterpret_cast<VXCursor*>(0x2000);
  run("a=RGraphicAnswer 50 300 20 100 x", 30);
  RAnswer::setDefaultCursor(hand);
  RAnswer::setDefaultDragCursor(fist);
  auto* later = new RGraphicAnswer(VXPoint(200, 300), 20, 100);
  EXPECT_EQ(later->cursor, hand);
  EXPECT_EQ(later->dragCursor, fist);
  EXPECT_EQ(later->getTrinket(1)->cursor, hand);  // the card takes the answer's
  EXPECT_EQ(answer()->cursor, nullptr);           // made before
  RAnswer::setDefaultCursor(nullptr);
  RAnswer::setDefaultDragCursor(nullptr);
  delete later;
}

TEST_F(AnswerTest, ACopyHasItsOwnMouseHooksAndNoPuzzleOrContainer) {
  afterA1InC1("set a1 extraTop 2\nset a1 value 5\nset a1 hotPointX 3\n");
  auto* a1 = get<RAnswer>("a1");
  std::unique_ptr<RAnswer> copy(dynamic_cast<RAnswer*>(a1->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->container(), nullptr);
  EXPECT_EQ(copy->dropHandler(), nullptr);
  EXPECT_EQ(copy->pickUpHandler(), nullptr);
  EXPECT_EQ(copy->attribute(), "cat");
  EXPECT_EQ(copy->value(), 5);
  EXPECT_EQ(copy->extraTop, 2);
  EXPECT_EQ(copy->home(), VXPoint(50, 300));
  EXPECT_EQ(copy->snapSound, 2);
  EXPECT_EQ(copy->getProperty("hotPointX"), "133");
  EXPECT_EQ(copy->childCount(), 1);
  copy->mouseDownHook.invokeBound();
  EXPECT_EQ(copy->isCarried(), 1);
  EXPECT_EQ(a1->isCarried(), 0);
}

}  // namespace
}  // namespace kit_test
