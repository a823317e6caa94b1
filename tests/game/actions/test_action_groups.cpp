// The action groups from scripts: the registry and the "add" rule, every
// member of the three classes, passes and halts of queues, the composite's
// count, random pools, proxies on named groups, and groups that scripts
// halt, clear or delete from inside their own runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "action_fixture.h"
#include "engine/script/member_table.h"
#include "game/actions/Action.h"
#include "game/actions/MediaActions.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/RQueue.h"
#include "game/actions/RRandomAction.h"

namespace {

using Lines = std::vector<std::string>;

class GroupTest : public ActionTest {
 protected:
  ActionGroup* group(const char* name) { return dynamic_cast<ActionGroup*>(object(name)); }
};

const char* const kLeafOrder[] = {
    "AnimAction",          "PlayAnimAction",        "BackPackAddItemAction", "BackPackCloseAction",
    "BackPackOpenAction",  "CacheDLLAction",        "CacheResourceAction",   "UncacheDLLAction",
    "UncacheResourceAction", "CharacterAnimAction", "CharacterSpeechAction", "DelayAction",
    "RandomDelayAction",   "EmptyAction",           "IWS2MapAction",         "MoveXAction",
    "MoveYAction",         "MoveXYAction",          "MovieAction",           "SoundAction",
    "SndWaveAction",       "VerbAction",            "PropertyAction",
};

TEST_F(GroupTest, RegistryKeepsTheOrderAndItsRefusals) {
  ASSERT_EQ(ActionRegistry::count(), 23);
  for (int32_t i = 0; i < 23; ++i) EXPECT_STREQ(ActionRegistry::nameAt(i), kLeafOrder[i]) << i;
  EXPECT_EQ(ActionRegistry::nameAt(23), nullptr);

  // Empty names and missing factories are ignored; the first factory stays;
  // a reserved place takes the factory of the class that registers later.
  auto made = [](int32_t) -> std::unique_ptr<Action> { return std::make_unique<Action>(7); };
  ActionRegistry::add("", made);
  ActionRegistry::add("Nothing", nullptr);
  EXPECT_EQ(ActionRegistry::count(), 23);
  EXPECT_FALSE(ActionRegistry::hasFactory("MoveXAction"));
  ActionRegistry::add("MoveXAction", made);
  EXPECT_EQ(ActionRegistry::count(), 23);
  std::unique_ptr<Action> move = ActionRegistry::create("MoveXAction", 1);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->isInterruptible(), 7);
  ActionRegistry::add("EmptyAction", made);
  EXPECT_EQ(ActionRegistry::create("EmptyAction", 1)->isInterruptible(), 1);
  // Names compare exactly.
  EXPECT_EQ(ActionRegistry::create("emptyaction", 1), nullptr);
  ActionRegistry::clear();
  EXPECT_EQ(ActionRegistry::count(), 0);
  EXPECT_EQ(ActionRegistry::create("EmptyAction", 1), nullptr);
}

// Every registered name through "add": the leaves built here make a child,
// the places of the later ones (and a name in the wrong case) make none.
TEST_F(GroupTest, EveryRegisteredNameThroughAdd) {
  struct Row {
    const char* args;
    int32_t added;
  };
  const Row rows[] = {
      {"AnimAction 5000 100 0", 0},       {"PlayAnimAction \"anim\"", 1},
      {"BackPackAddItemAction b 1 1 0", 0}, {"BackPackCloseAction b", 0},
      {"BackPackOpenAction b 1 2 3 1", 0}, {"CacheDLLAction scenery.rsc", 1},
      {"CacheResourceAction 5 WAVE 0", 1}, {"UncacheDLLAction scenery.rsc", 1},
      {"UncacheResourceAction 5 WAVE", 1}, {"CharacterAnimAction c 5", 0},
      {"CharacterSpeechAction c 5", 0},    {"DelayAction 100", 1},
      {"RandomDelayAction 100 200", 1},    {"EmptyAction", 1},
      {"IWS2MapAction m", 0},              {"MoveXAction c m 0 1 0 9", 0},
      {"MoveYAction c m 0 1 0 9", 0},      {"MoveXYAction c m 0 1 0 9 0 1 0 9", 0},
      {"MovieAction intro.smk", 1},        {"SoundAction 12", 1},
      {"SndWaveAction \"wave\" 12 WAVE", 1},   {"VerbAction \"probe\" 1 mark", 1},
      {"PropertyAction \"probe\" x 1", 1},     {"emptyaction", 0},
      {"NoSuchAction", 0},                 {"", 0},
  };
  std::string text = "probe=RProbe 0\nwave=RSndWave 0 0 10 10\nanim=VXAnimation 0 0 1\nq=RQueue\n";
  for (const Row& r : rows) text += std::string("play q add ") + r.args + "\nget q actionCount n\nsay n\n";
  run(text + "wait", 300);
  Lines expected;
  int32_t n = 0;
  for (const Row& r : rows) expected.push_back(std::to_string(n += r.added));
  EXPECT_EQ(lines, expected);
}

using namespace membertable;

std::vector<Row> actionRows() {
  return {
      {"isInterruptible", kMemberProperty, kReadOnly, "get $ isInterruptible v\nsay v", "1"},
      {"halt", kMemberMethod, kNone, "play $ halt", ""},
      {"pause", kMemberMethod, kNone, "play $ pause", ""},
      {"resume", kMemberMethod, kNone, "play $ resume", ""},
      {"start", kMemberMethod, kNone, "play $ start", ""},
      {"finished", kMemberEvent, kNone, "set $ finished onfinished", ""},
      {"actionCount", kMemberProperty, kReadOnly, "get $ actionCount v\nsay v", "1"},
      {"isActive", kMemberProperty, kReadOnly, "get $ isActive v\nsay v", "0"},
      {"add", kMemberMethod, kNone, "play $ add DelayAction 5000\nget $ actionCount v\nsay v", "2"},
  };
}

TEST_F(GroupTest, EveryMemberOfTheThreeClasses) {
  struct ClassRows {
    const char* create;
    std::vector<Row> rows;
  };
  const ClassRows classes[] = {
      {"RCompositeAction", actionRows()},
      {"RQueue 1", joined(actionRows(),
                          {{"repeatCount", kMemberProperty, kReadWrite,
                            "set $ repeatCount 0\nget $ repeatCount v\nsay v\nset $ repeatCount -1\nget $ repeatCount v\nsay v",
                            "1|-1"},
                           {"clear", kMemberMethod, kNone, "play $ clear\nget $ actionCount v\nsay v", "0"}})},
      {"RRandomAction", joined(actionRows(), {{"useAllBeforeRepeat", kMemberProperty, kReadWrite,
                                               "set $ useAllBeforeRepeat 3\nget $ useAllBeforeRepeat v\nsay v", "3"}})},
  };
  for (const ClassRows& c : classes) {
    SCOPED_TRACE(c.create);
    fresh();
    run(std::string("g=") + c.create + "\nplay g add EmptyAction\n" + scriptOf("g", c.rows) + "wait");
    RObject* g = object("g");
    ASSERT_NE(g, nullptr);
    expectRecords(g, c.rows);
    EXPECT_EQ(lines, linesOf(c.rows));
    EXPECT_TRUE(alerts.empty());
    fireEvents(g, c.rows, [] {}, lines);
  }
}

// A queue of two passes: set x, wait 500 ms, mark; one "finished" at 1000 ms.
TEST_F(GroupTest, QueuePlaysItsPassesInOrder) {
  const std::string children =
      "play q add PropertyAction \"probe\" x 100\nplay q add DelayAction 500\nplay q add VerbAction \"probe\" 1 mark\n"
      "set q finished onq\nplay q start\nwait";
  run(reporter("q") + "probe=RProbe 0\nq=RQueue 2\n" + children);
  EXPECT_EQ(taken(), (Lines{"x=100"}));
  advance(480);
  EXPECT_TRUE(taken().empty());
  advance(40);
  EXPECT_EQ(taken(), (Lines{"mark", "x=100"}));
  advance(460);
  EXPECT_EQ(get("q", "isActive"), "1");
  advance(60);
  EXPECT_EQ(taken(), (Lines{"mark", "q finished"}));
  EXPECT_EQ(get("q", "isActive"), "0");
  advance(2000);
  EXPECT_TRUE(taken().empty());

  fresh();
  run(reporter("q") + "probe=RProbe 0\nq=RQueue -1\n" + children);
  advance(5000);
  Lines seen = taken();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "mark"), 10);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "q finished"), 0);
  EXPECT_EQ(get("q", "isActive"), "1");
}

// Children that complete at once: the order of passes, and how many.
TEST_F(GroupTest, PassesOfInstantChildren) {
  struct Case {
    const char* repeat;
    int32_t passes;  // -1: without end
  };
  for (const Case& c : {Case{"2", 2}, Case{"0", 1}, Case{"-5", 1}, Case{"-1", -1}}) {
    SCOPED_TRACE(c.repeat);
    fresh();
    run(reporter("q") + "probe=RProbe 0\nq=RQueue " + c.repeat +
            "\nplay q add VerbAction \"probe\" 1 mark 1\nplay q add VerbAction \"probe\" 1 mark 2\n"
            "play q add VerbAction \"probe\" 1 mark 3\nset q finished onq\nplay q start\nwait",
        1);
    passes(19);
    if (c.passes < 0) {
      // A pass on every loop pass, in order, without end.
      const size_t before = lines.size();
      passes(10);
      ASSERT_EQ(lines.size(), before + 30);
      for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], "mark " + std::to_string(i % 3 + 1)) << i;
      continue;
    }
    Lines want;
    for (int32_t p = 0; p < c.passes; ++p)
      for (const char* m : {"mark 1", "mark 2", "mark 3"}) want.push_back(m);
    // One pass completes inside the script's own "start" (not heard); a
    // later pass completes on a loop pass and is heard.
    if (c.passes > 1) want.push_back("q finished");
    EXPECT_EQ(lines, want);
  }
}

TEST_F(GroupTest, QueueHaltsSkipAheadToANonInterruptibleChild) {
  // 1 and 2 interruptible, 3 not: 1 and 2 halted (2 sets x), 3 starts, and
  // the queue completes after it.
  run(reporter("q") + "probe=RProbe 0\nq=RQueue\nplay q add DelayAction 1000\nplay q add PropertyAction \"probe\" x 2\n"
                      "play q add DelayAction 300 0\nplay q add VerbAction \"probe\" 1 mark\nset q finished onq\n"
                      "play q start\nwait");
  advance(200);
  static_cast<Action*>(object("q"))->halt();
  EXPECT_EQ(taken(), (Lines{"x=2"}));
  EXPECT_EQ(get("q", "isActive"), "1");
  // The current child is not interruptible: a second halt changes nothing.
  static_cast<Action*>(object("q"))->halt();
  EXPECT_TRUE(taken().empty());
  advance(320);
  EXPECT_EQ(taken(), (Lines{"mark", "q finished"}));

  // Interruptible to the end: it stops without "finished"; "clear" deletes.
  fresh();
  run(reporter("q") + "probe=RProbe 0\nq=RQueue\nplay q add DelayAction 1000\nplay q add VerbAction \"probe\" 1 mark\n"
                      "set q finished onq\nplay q start\nwait");
  static_cast<Action*>(object("q"))->halt();
  EXPECT_EQ(taken(), (Lines{"mark"}));
  EXPECT_EQ(get("q", "isActive"), "0");
  advance(1500);
  EXPECT_TRUE(taken().empty());
  static_cast<RQueue*>(object("q"))->clear();
  EXPECT_EQ(get("q", "actionCount"), "0");
}

TEST_F(GroupTest, ClearOnAQueueThatGoesOnDeletesNothing) {
  run("q=RQueue\nplay q add DelayAction 300 0\nplay q add EmptyAction\nplay q start\nplay q clear\n"
      "get q actionCount n\nsay n\nwait");
  EXPECT_EQ(taken(), (Lines{"2"}));
  EXPECT_EQ(get("q", "isActive"), "1");
}

// Composite: a non-interruptible wait, an interruptible one and a property,
// halted at 200 ms: the property is set again, the group goes on and
// completes once when the other wait ends.
TEST_F(GroupTest, CompositeHaltLeavesTheNonInterruptibleChildRunning) {
  run(reporter("c") + "probe=RProbe 0\nc=RCompositeAction\nplay c add DelayAction 1000 0\nplay c add DelayAction 5000\n"
                      "play c add PropertyAction \"probe\" x 7\nset c finished onc\nplay c start\nwait");
  EXPECT_EQ(taken(), (Lines{"x=7"}));
  advance(200);
  static_cast<Action*>(object("c"))->halt();
  EXPECT_EQ(taken(), (Lines{"x=7"}));
  EXPECT_EQ(get("c", "isActive"), "1");
  advance(760);
  EXPECT_TRUE(taken().empty());
  advance(60);
  EXPECT_EQ(taken(), (Lines{"c finished"}));
  advance(5000);
  EXPECT_TRUE(taken().empty());
}

// An interruptible child that finished before the halt counts once: the
// group waits for its non-interruptible child.
TEST_F(GroupTest, CompositeHaltCountsAFinishedChildOnce) {
  run(reporter("c") + "c=RCompositeAction\nplay c add DelayAction 200\nplay c add DelayAction 1000 0\n"
                      "set c finished onc\nplay c start\nwait");
  advance(400);
  static_cast<Action*>(object("c"))->halt();
  EXPECT_EQ(get("c", "isActive"), "1");
  advance(560);
  EXPECT_TRUE(taken().empty());
  advance(60);
  EXPECT_EQ(taken(), (Lines{"c finished"}));
}

TEST_F(GroupTest, ChildAddedToARunningCompositeNeitherStartsNorDelaysIt) {
  run(reporter("c") + "probe=RProbe 0\nc=RCompositeAction\nplay c add DelayAction 300\nset c finished onc\n"
                      "play c start\nplay c add VerbAction \"probe\" 1 mark\nplay c add DelayAction 5000\nwait");
  advance(320);
  EXPECT_EQ(taken(), (Lines{"c finished"}));
  // An empty group completes inside the script's own "start": no handler runs.
  fresh();
  run(reporter("e") + "e=RCompositeAction\nset e finished one\nplay e start\nget e isActive a\nsay a\nwait");
  EXPECT_EQ(taken(), (Lines{"0"}));
}

// outer: a queue of the composite inner (by name) and an empty action;
// inner: a 400 ms wait beside a 600 ms sound. outer hears it first.
TEST_F(GroupTest, OuterFinishesBeforeItsNamedInner) {
  SoundAction::setResolver(testSoundResolver);
  run(reporter("outer") + reporter("inner") +
      "inner=RCompositeAction\nplay inner add DelayAction 400\nplay inner add SoundAction 12\n"
      "outer=RQueue\nplay outer add \"inner\"\nplay outer add EmptyAction\nset outer finished onouter\n"
      "set inner finished oninner\nplay outer start\nwait");
  EXPECT_EQ(get("outer", "actionCount"), "2");
  advance(560);
  EXPECT_TRUE(taken().empty());
  advance(400);
  EXPECT_EQ(taken(), (Lines{"outer finished", "inner finished"}));
  SoundAction::setResolver(nullptr);
}

TEST_F(GroupTest, RandomPicksEachChildOnceBeforeAnyRepeats) {
  run("probe=RProbe 0\nr=RRandomAction 1\nplay r add VerbAction \"probe\" 1 mark 1\nplay r add VerbAction \"probe\" 1 mark 2\n"
      "play r add VerbAction \"probe\" 1 mark 3\nwait");
  auto* r = static_cast<RRandomAction*>(object("r"));
  for (int32_t round = 0; round < 3; ++round) {
    for (int32_t i = 0; i < 3; ++i) r->start();
    Lines seen = taken();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Lines{"mark 1", "mark 2", "mark 3"})) << round;
  }
  // Switched off after one pick, the two left stay the only choices.
  r->start();
  Lines first = taken();
  ASSERT_EQ(first.size(), 1u);
  r->useAllBeforeRepeat = 0;
  for (int32_t i = 0; i < 30; ++i) r->start();
  Lines later = taken();
  EXPECT_EQ(std::count(later.begin(), later.end(), first[0]), 0);
  EXPECT_EQ(later.size(), 30u);
  // Without "useAllBeforeRepeat" every child stays in the pool.
  fresh();
  run("probe=RProbe 0\nr=RRandomAction\nplay r add VerbAction \"probe\" 1 mark 1\nplay r add VerbAction \"probe\" 1 mark 2\nwait");
  r = static_cast<RRandomAction*>(object("r"));
  for (int32_t i = 0; i < 40; ++i) r->start();
  Lines all = taken();
  EXPECT_GT(std::count(all.begin(), all.end(), "mark 1"), 5);
  EXPECT_GT(std::count(all.begin(), all.end(), "mark 2"), 5);
}

TEST_F(GroupTest, RandomHaltStopsOnlyAnInterruptibleChild) {
  run(reporter("r") + "r=RRandomAction\nplay r add DelayAction 500 0\nset r finished onr\nplay r start\n"
                      "play r halt\nget r isActive a\nsay a\nwait");
  EXPECT_EQ(taken(), (Lines{"1"}));
  advance(520);
  EXPECT_EQ(taken(), (Lines{"r finished"}));
  fresh();
  run(reporter("s") + "s=RRandomAction\nplay s add DelayAction 500\nset s finished ons\nplay s start\n"
                      "play s halt\nget s isActive a\nsay a\nwait");
  advance(600);
  EXPECT_EQ(taken(), (Lines{"0"}));
}

TEST_F(GroupTest, InterruptibilityOfGroups) {
  run("c=RCompositeAction 0\nget c isInterruptible a\nplay c add EmptyAction\nget c isInterruptible b\n"
      "q=RQueue 1 1\nplay q add EmptyAction\nplay q add EmptyAction 0\nget q isInterruptible d\n"
      "play c add \"q\"\nget c isInterruptible e\nsay a b d e\nwait");
  // Empty: 1 whatever it was made with; the leaf takes the group's 0.
  EXPECT_EQ(taken(), (Lines{"1 0 0 0"}));
}

// Proxies: two on one group both finish; one on a running group waits for
// that run; a proxy whose variable now holds another object finishes at once.
TEST_F(GroupTest, ProxiesOnOneNamedGroup) {
  run(reporter("a") + reporter("b") + reporter("inner") +
      "inner=RQueue\nplay inner add DelayAction 300\nset inner finished oninner\n"
      "a=RQueue\nplay a add \"inner\"\nset a finished ona\nb=RQueue\nplay b add \"inner\"\nset b finished onb\n"
      "play a start\nwait");
  advance(100);
  static_cast<Action*>(object("b"))->start();  // inner runs already: b waits for it
  advance(240);
  // Each proxy's group first, in the order they waited, then the group itself.
  EXPECT_EQ(taken(), (Lines{"a finished", "b finished", "inner finished"}));

  fresh();
  run(reporter("a") + "inner=RQueue\nplay inner add DelayAction 300\na=RQueue\nplay a add \"inner\"\nset a finished ona\n"
                      "inner=RCompositeAction\nwait");
  static_cast<Action*>(object("a"))->start();
  EXPECT_EQ(get("a", "isActive"), "0");
}

TEST_F(GroupTest, ProxiesThatWouldRunTheirOwnGroupAreRefused) {
  run("a=RQueue\nb=RQueue\nc=RCompositeAction\nplay a add \"a\"\nplay a add \"b\"\nplay b add \"c\"\nplay c add \"a\"\n"
      "play c add \"b\"\nplay b add EmptyAction\nget a actionCount x\nget b actionCount y\nget c actionCount z\n"
      "say x y z\nplay a start\nget a isActive s\nsay s\nwait");
  EXPECT_EQ(taken(), (Lines{"1 2 0", "0"}));
}

// Deleted while they wait: the proxy leaves the group it waited on, the
// group that goes first leaves a proxy that finishes at once.
TEST_F(GroupTest, DeletedProxiesAndDeletedTargets) {
  run(reporter("inner") + "inner=RQueue\nplay inner add DelayAction 300 0\nset inner finished oninner\n"
                          "a=RQueue\nplay a add \"inner\"\nplay a start\nwait");
  auto* inner = static_cast<Action*>(object("inner"));
  EXPECT_EQ(inner->waiterCount(), 1);
  table().dropObject(object("a"), true);
  EXPECT_EQ(inner->waiterCount(), 0);
  advance(320);
  EXPECT_EQ(taken(), (Lines{"inner finished"}));

  fresh();
  run(reporter("a") + "inner=RQueue\nplay inner add DelayAction 300\na=RQueue\nplay a add \"inner\"\n"
                      "play a add EmptyAction\nset a finished ona\nplay a start\ninner=\nwait");
  advance(400);
  EXPECT_TRUE(taken().empty());  // the run it waited for ended with the group
  auto* a = static_cast<Action*>(object("a"));
  a->halt();
  a->start();  // the proxy's group is gone: it finishes at once
  EXPECT_EQ(taken(), (Lines{"a finished"}));
}

// Groups that scripts halt, clear or delete from inside their own runs.
TEST_F(GroupTest, VerbActionsThatHaltOrClearTheirOwnQueue) {
  run("probe=RProbe 0\nq=RQueue\nplay q add VerbAction \"q\" 1 halt\nplay q add PropertyAction \"probe\" x 1\n"
      "play q add VerbAction \"probe\" 1 mark\nplay q start\nget q isActive a\nget q actionCount n\nsay a n\n"
      "c=RQueue\nplay c add VerbAction \"c\" 1 clear\nplay c add PropertyAction \"probe\" x 2\nplay c start\n"
      "get c actionCount m\nsay m\nwait");
  EXPECT_EQ(taken(), (Lines{"x=1", "mark", "0 3", "x=2", "0"}));
  // The halt that a call makes does not make the same call again.
  fresh();
  run("probe=RProbe 0\np=RQueue\nplay p add VerbAction \"probe\" 1 call \"p\" halt\nplay p add DelayAction 100\n"
      "play p start\nwait");
  EXPECT_EQ(taken(), (Lines{"call p halt"}));
  EXPECT_EQ(get("p", "isActive"), "0");
  // Inside a composite, and one queue halting its parent through a proxy.
  fresh();
  run("probe=RProbe 0\nouter=RCompositeAction\ninner=RQueue\nplay inner add VerbAction \"outer\" 1 halt\n"
      "play inner add DelayAction 100\nplay outer add \"inner\"\nplay outer add VerbAction \"outer\" 1 halt\n"
      "play outer add DelayAction 100\nplay outer start\nget outer isActive a\nsay a\nwait");
  EXPECT_EQ(taken(), (Lines{"0"}));
}

TEST_F(GroupTest, HandlersThatDeleteTheirGroup) {
  run("procedure gone\n[\nq=\nsay \"gone\"\n]\nprobe=RProbe 0\nq=RQueue\nplay q add DelayAction 100\n"
      "play q add VerbAction \"probe\" 1 mark\nplay q add DelayAction 100\nset q finished gone\nplay q start\n"
      "procedure early\n[\nc=\nsay \"early\"\n]\nc=RCompositeAction\nplay c add DelayAction 50\n"
      "play c add DelayAction 50\nset c finished early\nplay c start\nwait");
  advance(300);
  EXPECT_EQ(taken(), (Lines{"early", "mark", "gone"}));
  EXPECT_EQ(object("q"), nullptr);
  EXPECT_EQ(object("c"), nullptr);
}

// A method that deletes the queue while the queue's own loop runs it.
TEST_F(GroupTest, AVerbActionThatDeletesItsQueue) {
  run("procedure drop\n[\nq=\nsay \"dropped\"\n]\nprobe=RProbe 0\nq=RQueue\nplay q add VerbAction \"probe\" 1 mark\n"
      "play q add DelayAction 100\nplay q add PropertyAction \"probe\" size 5\nset probe changed drop\nwait");
  auto* probe = static_cast<RProbe*>(object("probe"));
  probe->raiseInSetter = true;
  static_cast<Action*>(object("q"))->start();
  advance(120);
  // The event the setter raises is lost (the object model drops events
  // during a member call), so the queue lives on and completes.
  EXPECT_EQ(taken(), (Lines{"mark"}));
  EXPECT_EQ(probe->size, 5);
  // A method that deletes the queue from inside the queue's own start:
  // nothing touches the queue or the running child afterwards.
  fresh();
  run("probe=RProbe 0\nq=RQueue\nplay q add VerbAction \"probe\" 1 drop \"q\"\nplay q add PropertyAction \"probe\" x 9\n"
      "wait");
  static_cast<Action*>(object("q"))->start();
  EXPECT_EQ(object("q"), nullptr);
  EXPECT_TRUE(taken().empty());
}

TEST_F(GroupTest, AnEndlessQueueOfEmptyActionsLetsTheLoopRun) {
  run("q=RQueue -1\nplay q add EmptyAction\nplay q add EmptyAction\nplay q start\nwait");
  auto* q = static_cast<RQueue*>(object("q"));
  EXPECT_TRUE(q->passWaiting());
  passes(100, 10);
  EXPECT_EQ(get("q", "isActive"), "1");
  q->pause();
  passes(5, 10);
  EXPECT_TRUE(q->passWaiting());
  q->resume();
  q->halt();
  EXPECT_FALSE(q->passWaiting());
  EXPECT_EQ(get("q", "isActive"), "0");
  // Waits of 0 ms: each ends on a later loop pass than it began.
  fresh();
  run("probe=RProbe 0\nz=RQueue -1\nplay z add VerbAction \"probe\" 1 mark\nplay z add DelayAction 0\nwait");
  static_cast<Action*>(object("z"))->start();
  taken();
  passes(20);
  EXPECT_EQ(taken().size(), 20u);
}

}  // namespace
