// The timing and object-model leaves: waits on the loop's clock with their
// pauses, random waits and their bounds, the factories' arguments, and the
// calls and assignments of "VerbAction" and "PropertyAction".
#include <gtest/gtest.h>

#include <set>

#include "action_fixture.h"
#include "engine/object/RArgList.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/ObjectActions.h"
#include "game/actions/TimingActions.h"

namespace {

using Lines = std::vector<std::string>;

class LeafTest : public ActionTest {};

// Still running when its start returns; it completes on the next loop pass.
TEST_F(LeafTest, AZeroDelayCompletesOnALoopPass) {
  run("procedure ond\n[\nsay \"d finished\"\n]\nd=RQueue\nplay d add DelayAction 0\nset d finished ond\nwait");
  static_cast<Action*>(object("d"))->start();
  EXPECT_EQ(get("d", "isActive"), "1");
  EXPECT_TRUE(lines.empty());
  passes(1);
  EXPECT_EQ(lines, (Lines{"d finished"}));
}

// A wait lets the loop sleep until its time is up instead of waking it
// every pass; paused, it asks for nothing.
TEST_F(LeafTest, AWaitTellsTheLoopWhenItsTimeIsUp) {
  DelayAction d(350, 1);
  d.start();
  advance(300);
  EXPECT_EQ(gApp->idleWaitMs(), 50u);
  d.pause();
  EXPECT_EQ(gApp->idleWaitMs(), 100u);  // the loop's longest sleep
  d.resume();
  EXPECT_EQ(gApp->idleWaitMs(), 50u);
  d.halt();
}

TEST_F(LeafTest, PausedSpansDoNotCount) {
  DelayAction d(1000, 1);
  CallCount done;
  VXMemberFunctor<CallCount> f(&done, &CallCount::bump);
  d.setCompletion(&f);
  d.resume();  // not paused: nothing
  d.start();
  advance(300);
  d.pause();
  d.pause();  // a second pause changes nothing
  EXPECT_EQ(d.remaining(), 700);
  advance(1000);
  d.resume();
  d.resume();
  advance(680);
  EXPECT_EQ(done.n, 0);
  advance(40);
  EXPECT_EQ(done.n, 1);
  EXPECT_FALSE(d.waiting());
  // A halt ends a wait without a report.
  d.start();
  advance(100);
  d.halt();
  advance(2000);
  EXPECT_EQ(done.n, 1);
}

TEST_F(LeafTest, RandomWaitsStayInTheirBounds) {
  struct Row {
    int32_t minimum, maximum, low, high;
  };
  for (const Row& r : {Row{200, 500, 200, 499}, Row{300, 300, 300, 300}, Row{500, 200, 500, 500},
                       Row{0, 1, 0, 0}, Row{-2147483647, 2147483647, -2147483647, 2147483646}}) {
    std::set<int64_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      VXRandom::seed(seed);
      RandomDelayAction d(r.minimum, r.maximum, 1);
      d.start();
      EXPECT_GE(d.remaining(), r.low) << r.minimum << " " << r.maximum;
      EXPECT_LE(d.remaining(), r.high) << r.minimum << " " << r.maximum;
      seen.insert(d.remaining());
      d.halt();
    }
    if (int64_t{r.high} - r.low > 100) {
      EXPECT_GT(seen.size(), 10u);  // spread over the range
    }
  }
}

// What each factory makes of its arguments, added to a group built with
// interruptible 0: whether a child comes, and its interruptibility.
TEST_F(LeafTest, FactoryArguments) {
  const std::vector<AddRow> rows = {
      {{"DelayAction"}, 0, 0},
      {{"DelayAction", "100"}, 1, 0},
      {{"DelayAction", "100", "1"}, 1, 1},
      {{"DelayAction", "", "1"}, 0, 0},
      {{"RandomDelayAction", "5"}, 0, 0},
      {{"RandomDelayAction", "5", "9", "7"}, 1, 7},
      {{"EmptyAction"}, 1, 0},
      {{"EmptyAction", "1"}, 1, 1},
      {{"VerbAction", "probe"}, 0, 0},
      {{"VerbAction", "probe", "1"}, 0, 0},
      {{"VerbAction", "nobody", "1", "mark"}, 0, 0},
      {{"VerbAction", "probe", "abc", "mark"}, 1, 0},
      {{"VerbAction", "probe", "1", "mark"}, 1, 1},
      {{"PropertyAction", "probe", "x"}, 0, 0},
      {{"PropertyAction", "nobody", "x", "1"}, 0, 0},
      {{"PropertyAction", "probe", "x", "1"}, 1, 0},
      {{"PropertyAction", "probe", "x", "1", "1"}, 1, 1},
      {{"CacheDLLAction"}, 0, 0},
      {{"CacheDLLAction", "a.rsc", "1", "0", "1", "0", "1"}, 1, 1},
      {{"UncacheDLLAction"}, 1, 0},
      {{"CacheResourceAction", "5", "WAVE"}, 0, 0},
      {{"CacheResourceAction", "5", "WAVE", "1"}, 1, 0},
      {{"UncacheResourceAction", "5"}, 0, 0},
      {{"UncacheResourceAction", "5", "WAVE", "1"}, 1, 1},
      {{"MovieAction"}, 0, 0},
      {{"MovieAction", "a.smk", "-1", "1", "0", "1"}, 1, 1},
      {{"SoundAction"}, 0, 0},
      {{"SoundAction", "12", "1", "1", "50"}, 1, 1},
      {{"SndWaveAction", "wave", "12"}, 0, 0},
      {{"SndWaveAction", "probe", "12", "WAVE"}, 0, 0},  // not a sound trinket
      {{"SndWaveAction", "wave", "12", "WAVE"}, 1, 0},
      {{"PlayAnimAction", "probe"}, 0, 0},               // not an animation
      {{"PlayAnimAction", "anim", "1"}, 1, 1},
  };
  run("probe=RProbe 0\nwave=RSndWave 0 0 10 10\nanim=VXAnimation 0 0 1\ng=RCompositeAction 0\nwait");
  expectAdds(dynamic_cast<ActionGroup*>(object("g")), rows);
}

// The texts a call and an assignment pass on, and the effect again on halt.
TEST_F(LeafTest, CallsAndAssignmentsWithTheirTexts) {
  run("probe=RProbe 0\nq=RQueue\nplay q add PropertyAction \"probe\" x 100\n"
      "play q add PropertyAction \"probe\" x 100 1 1 0 7\nplay q add VerbAction \"probe\" 1 mark 10 20\n"
      "play q add VerbAction \"probe\" 1 mark 10 \"\" 20\nplay q add VerbAction \"probe\" 1 grow 3 4\nwait");
  auto* q = static_cast<Action*>(object("q"));
  q->start();
  EXPECT_EQ(taken(), (Lines{"x=100", "x=7 100 1 0", "mark 10 20", "mark 10"}));
  EXPECT_EQ(static_cast<RProbe*>(object("probe"))->args, (Lines{"3", "4"}));
  // A halt of the stopped queue does nothing; one of its own perform again.
  q->halt();
  EXPECT_TRUE(taken().empty());
  for (int32_t i = 0; i < 2; ++i) static_cast<ActionGroup*>(q)->childAt(i)->halt();
  EXPECT_EQ(taken(), (Lines{"x=100", "x=7 100 1 0"}));
}

// An outer member call reads on where it was after a perform.
TEST_F(LeafTest, APerformKeepsTheArgumentsOfTheCallInProgress) {
  run("probe=RProbe 0\nq=RQueue\nplay q add PropertyAction \"probe\" x 1 1 2 3\nplay q add VerbAction \"probe\" 1 mark 9\n"
      "wait");
  RArgList::clear();
  for (const char* t : {"a", "b", "c"}) RArgList::push(t);
  EXPECT_EQ(RArgList::next(), "a");
  static_cast<Action*>(object("q"))->start();
  EXPECT_EQ(taken(), (Lines{"x=3 1 2", "mark 9"}));
  EXPECT_EQ(RArgList::count(), 3);
  EXPECT_EQ(RArgList::next(), "b");
  EXPECT_EQ(RArgList::next(), "c");
}

TEST_F(LeafTest, AnObjectGoneBeforeTheStartMakesThemCompleteWithoutEffect) {
  const std::string queue =
      "procedure onq\n[\nsay \"q finished\"\n]\nprobe=RProbe 0\nq=RQueue\nplay q add PropertyAction \"probe\" x 1\n"
      "play q add VerbAction \"probe\" 1 mark\nset q finished onq\nprobe=\n";
  run(queue + "wait");
  static_cast<Action*>(object("q"))->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  // A new object in the variable is not the one the actions named.
  fresh();
  run(queue + "probe=RProbe 0\nwait");
  ASSERT_NE(object("probe"), nullptr);
  static_cast<Action*>(object("q"))->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
}

}  // namespace
