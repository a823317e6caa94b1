// The move actions: one step per picture frame of the clock, the clock's own
// "frameNotify" handler before each step, the exact target at the end, the
// clock given back its mode, halts, missing objects, and moves that would
// overflow 32 bits.
#include <gtest/gtest.h>

#include <climits>

#include "anim_fixture.h"
#include "game/actions/ActionGroup.h"

namespace anim_test {
namespace {

class MoveTest : public AnimTest {
 protected:
  RAnimation* clock() { return get<RAnimation>("c"); }
  VXTrinket* mover() { return get<VXTrinket>("m"); }
  // A clock c (paused), a mover m at (0, 200), a queue q with the move
  // (whose "finished" says "q finished"), the clock's handler saying the
  // frame and the mover's position before the step.
  void scene(const std::string& move, const std::string& more = "") {
    run(reporter("q") +
        "procedure onf\n[\nget c frame f\nget m x px\nget m y py\nsay f px py\n]\n"
        "c=RAnimation 0 0 8\nset c frameNotify onf\nplay c pause\nm=RAnimation 0 200 10\nplay m pause\n"
        "q=RQueue\nplay q add " + move + "\nset q finished onq\n" + more + "wait");
  }
};

// 0, 10, 20, 30 on the first three frames, then on the fourth the target and "finished".
TEST_F(MoveTest, StepsOfAConstantVelocityEndExactlyOnTheTarget) {
  scene("MoveXAction \"c\" \"m\" 0 10 0 35");
  group("q")->start();
  EXPECT_EQ(mover()->x(), 0);
  beats(8);
  EXPECT_EQ(taken(), (Lines{"1 0 200", "2 10 200", "3 20 200", "4 30 200", "q finished"}));
  EXPECT_EQ(mover()->x(), 35);
  EXPECT_EQ(mover()->y(), 200);
  // The clock is paused and has its former mode back, without a callback.
  EXPECT_EQ(clock()->state(), kAnimPaused);
  EXPECT_EQ(clock()->frameNotificationMode(), 0);
  EXPECT_EQ(clock()->frameCallback(), nullptr);
}

// Accelerating downwards: 100, 95, 89, 82, then 80 (74 would pass it).
TEST_F(MoveTest, AnAcceleratingMove) {
  scene("MoveXAction \"c\" \"m\" 100 -5 -1 80");
  group("q")->start();
  beats(8);
  EXPECT_EQ(taken(), (Lines{"1 100 200", "2 95 200", "3 89 200", "4 82 200", "q finished"}));
  EXPECT_EQ(mover()->x(), 80);
}

TEST_F(MoveTest, VerticalAndBothAxes) {
  scene("MoveYAction \"c\" \"m\" 0 10 0 25");
  group("q")->start();
  beats(6);
  EXPECT_EQ(taken(), (Lines{"1 0 0", "2 0 10", "3 0 20", "q finished"}));
  EXPECT_EQ(mover()->y(), 25);
  EXPECT_EQ(mover()->x(), 0);
  // x arrives first and goes on past 15 until y has passed 30 too.
  fresh();
  scene("MoveXYAction \"c\" \"m\" 0 10 0 15 0 10 0 30");
  group("q")->start();
  beats(8);
  EXPECT_EQ(taken(), (Lines{"1 0 0", "2 10 10", "3 20 20", "4 30 30", "q finished"}));
  EXPECT_EQ(mover()->x(), 15);
  EXPECT_EQ(mover()->y(), 30);
}

// The clock may be the mover itself.
TEST_F(MoveTest, TheClockMayBeTheMover) {
  run(reporter("q") + "c=RAnimation 0 0 10\nset c repeatCount -1\nq=RQueue\nplay q add MoveXAction \"c\" \"c\" 5 5 0 20\n"
                      "set q finished onq\nwait");
  group("q")->start();
  beats(8);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  EXPECT_EQ(clock()->x(), 20);
}

// A move that never started: the clock paused in the mode it had when the
// move was made, the mover on the target, nothing reported.
TEST_F(MoveTest, AHaltBeforeTheStart) {
  run("c=RAnimation 0 0 8\nset c frameNotification 2\nm=RAnimation 0 200 10\nq=RQueue\n"
      "play q add MoveXAction \"c\" \"m\" 0 10 0 35\nwait");
  auto* move = dynamic_cast<MoveAction*>(static_cast<ActionGroup*>(object("q"))->childAt(0));
  ASSERT_NE(move, nullptr);
  clock()->setFrameNotification(1, nullptr);
  ASSERT_EQ(clock()->state(), kAnimPlaying);
  move->halt();
  EXPECT_EQ(clock()->state(), kAnimPaused);
  EXPECT_EQ(clock()->frameNotificationMode(), 2);
  EXPECT_EQ(mover()->x(), 35);
  beats(4);
  EXPECT_TRUE(taken().empty());
}

// Halted during the move: the mover jumps to the target and the clock
// stops; a script that sets the clock's mode stops the move for good.
TEST_F(MoveTest, HaltsAndAModeSetByTheScript) {
  scene("MoveXAction \"c\" \"m\" 0 10 0 1000");
  group("q")->start();
  beats(3);
  group("q")->halt();
  EXPECT_EQ(mover()->x(), 1000);
  EXPECT_EQ(clock()->state(), kAnimPaused);
  taken();
  beats(4);
  EXPECT_TRUE(taken().empty());

  group("q")->start();
  beats(2);
  clock()->setProperty("frameNotification", "1");
  taken();
  const int32_t x = mover()->x();
  beats(6);
  EXPECT_EQ(mover()->x(), x);
  for (const std::string& line : taken()) EXPECT_NE(line, "q finished");
  EXPECT_EQ(group("q")->isActive(), 1);
}

// Paused and resumed with the clock.
TEST_F(MoveTest, PauseHoldsTheClock) {
  scene("MoveXAction \"c\" \"m\" 0 10 0 1000");
  group("q")->start();
  beats(2);
  group("q")->pause();
  const int32_t x = mover()->x();
  beats(4);
  EXPECT_EQ(mover()->x(), x);
  group("q")->resume();
  beats(2);
  EXPECT_GT(mover()->x(), x);
}

// Start equal to target never ends by itself: the mover drifts until the halt.
TEST_F(MoveTest, StartOnTheTargetDriftsUntilHalted) {
  scene("MoveXAction \"c\" \"m\" 50 3 0 50");
  group("q")->start();
  beats(6);
  EXPECT_GT(mover()->x(), 50);
  EXPECT_EQ(group("q")->isActive(), 1);
  group("q")->halt();
  EXPECT_EQ(mover()->x(), 50);
}

// The mover deleted during the move: the next frame halts and finishes.
TEST_F(MoveTest, AMoverDeletedDuringTheMove) {
  scene("MoveXAction \"c\" \"m\" 0 10 0 1000");
  group("q")->start();
  beats(2);
  drop("m");
  taken();
  beats(3);
  const Lines said = taken();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "q finished");
  EXPECT_EQ(clock()->state(), kAnimPaused);
  EXPECT_EQ(clock()->frameCallback(), nullptr);
}

// The finished handler deletes the clock that is stepping it.
TEST_F(MoveTest, TheFinishedHandlerMayDeleteTheClock) {
  run("procedure onq\n[\nsay done\ndrop c\n]\nc=RAnimation 0 0 8\nm=RAnimation 0 200 10\n"
      "q=RQueue\nplay q add MoveXAction \"c\" \"m\" 0 10 0 15\nset q finished onq\nwait");
  group("q")->start();
  beats(6);
  EXPECT_EQ(taken(), (Lines{"done"}));
  EXPECT_EQ(object("c"), nullptr);
  EXPECT_EQ(mover()->x(), 15);
}

// Velocity and acceleration at the 32-bit limits: the positions do not
// wrap round, and the mover stays within the position limits.
TEST_F(MoveTest, AMoveThatWouldOverflowThirtyTwoBits) {
  scene("MoveXYAction \"c\" \"m\" 0 2147483647 2147483647 2147483647 0 1 0 1");
  group("q")->start();
  beats(8);
  EXPECT_EQ(group("q")->isActive(), 0);
  EXPECT_EQ(mover()->x(), kVXPositionLimit);  // the target, placed within the limits
  EXPECT_EQ(mover()->y(), 1);
  fresh();
  scene("MoveXAction \"c\" \"m\" 0 -2147483647 -2147483647 1");
  group("q")->start();
  beats(6);
  EXPECT_EQ(mover()->x(), -kVXPositionLimit);  // far on the wrong side, never wrapped round
  EXPECT_EQ(group("q")->isActive(), 1);
}

// The factory: none without a clock animation, a mover, or a target.
TEST_F(MoveTest, WhatTheFactoryRefuses) {
  run("p=RProbe 0\nc=RAnimation 0 0 8\nm=RAnimation 0 200 10\nv=VXAnimation 0 0 8\nq=RQueue\n"
      "play q add MoveXAction \"c\" \"nobody\" 0 1 0 5\nplay q add MoveXAction \"v\" \"m\" 0 1 0 5\n"
      "play q add MoveXAction \"c\" \"m\" 0 1 0\nplay q add MoveXYAction \"c\" \"m\" 0 1 0 5 0 1 0\n"
      "play q add MoveXAction \"c\" \"p\" 0 1 0 5\n"
      "play q add MoveXAction \"c\" \"m\" 0 1 0 \"\" 0\nplay q add MoveYAction \"c\" \"m\" 0 1 0 5\nwait");
  auto* q = static_cast<ActionGroup*>(object("q"));
  ASSERT_EQ(q->childCount(), 2);
  EXPECT_NE(dynamic_cast<MoveXAction*>(q->childAt(0)), nullptr);  // target "" reads 0
  EXPECT_EQ(dynamic_cast<MoveXAction*>(q->childAt(0))->axisX().target, 0);
  EXPECT_EQ(dynamic_cast<MoveXAction*>(q->childAt(0))->isInterruptible(), 0);
  EXPECT_NE(dynamic_cast<MoveYAction*>(q->childAt(1)), nullptr);
}

// A clock or mover gone before the start: finished at once.
TEST_F(MoveTest, MissingAtTheStart) {
  scene("MoveXAction \"c\" \"m\" 0 10 0 35");
  drop("c");
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
}

}  // namespace
}  // namespace anim_test
