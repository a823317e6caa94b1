// Events, handlers, the 100 ms tick with scheduled and idle procedures,
// pause, waiting plays, and what messages leave behind when they go.
#include <gtest/gtest.h>

#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/script/VXScriptMessage.h"
#include "script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class EventTest : public ScriptTest {
 protected:
  int32_t send(const char* variable, const char* event) {
    RObject* o = object(variable);
    // Gives -1 when the variable holds no object, so that a missing object is not taken for an
    // unbound event, which gives 0.
    return o ? o->sendEvent(event) : -1;
  }
};

// "say never" stands behind the wait and must not appear: a handler runs in between, but the main
// flow stays where it was.
const char* const kClickScript =
    "b=RActor\n"
    "set b mouseDown click\n"
    "say waiting\n"
    "wait\n"
    "say never\n"
    "procedure click\n"
    "[\n"
    "say clicked\n"
    "get RECEIVER name n\n"
    "say n\n"
    "]\n";

TEST_F(EventTest, EventDuringWaitRunsItsHandlerThenWaitsAgain) {
  run(kClickScript, 10);
  EXPECT_EQ(lines, (Lines{"waiting"}));
  EXPECT_EQ(send("b", "mouseDown"), 1);
  EXPECT_EQ(lines, (Lines{"waiting", "clicked"}));  // the first record runs in the delivery
  passes(10);
  EXPECT_EQ(lines, (Lines{"waiting", "clicked", "b"}));
  EXPECT_TRUE(script->waiting());
  EXPECT_FALSE(script->inHandler());
}

TEST_F(EventTest, RunToCompletionFinishesTheHandlerInsideTheDelivery) {
  // Without this setting a delivery runs the first record and leaves the rest to later passes, as
  // in the test above. With it all ten lines appear inside send(), and the status afterwards must
  // be what it was before.
  VXScript::setRunToCompletion(true);
  std::string text = "b=RActor\nset b mouseDown h\nwait\nprocedure h\n[\n";
  for (int i = 0; i < 10; ++i) text += "say " + std::to_string(i) + "\n";
  text += "]\n";
  run(text, 10);
  const int32_t before = script->status();
  send("b", "mouseDown");
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_EQ(script->status(), before);
  EXPECT_TRUE(script->waiting());
}

TEST_F(EventTest, EventsAreDroppedWhileSuspendedOrWaitingForPlay) {
  run("b=RActor\nset b mouseDown h\nsuspend\nwait\nprocedure h\n[\nsay h\n]", 10);
  send("b", "mouseDown");
  passes(3);
  EXPECT_TRUE(lines.empty());
  // The "}" makes the main flow wait for the play to end. During that wait an event is dropped,
  // not kept for later, so the passes afterwards print nothing.
  run("b=RActor\nset b mouseDown h\nplay b play }\nprocedure h\n[\nsay h\n]", 10);
  EXPECT_TRUE(script->waitingForPlay());
  EXPECT_EQ(script->status(), kStatusHalted);
  send("b", "mouseDown");
  passes(3);
  EXPECT_TRUE(lines.empty());
}

TEST_F(EventTest, SetWithoutAValueUnbinds) {
  // The second set has no value. It takes away the functor, so sending gives 0, and the message
  // behind it, so the list is empty.
  run("b=RActor\nset b mouseDown h\nset b mouseDown\nwait\nprocedure h\n[\nsay h\n]", 10);
  EXPECT_EQ(send("b", "mouseDown"), 0);
  EXPECT_EQ(VXScriptMessage::list().count(), 0);
}

TEST_F(EventTest, DropWaitEndsTheWaitFromAHandler) {
  VXScript::setRunToCompletion(true);
  run("b=RActor\nset b mouseDown h\nwait\nsay after\nprocedure h\n[\ndrop wait\n]", 10);
  // An event alone does not end a wait; "drop wait" in the handler does, and the main flow then
  // goes on to "say after".
  send("b", "mouseDown");
  passes(3);
  EXPECT_EQ(lines, (Lines{"after"}));
}

TEST_F(EventTest, ClonedObjectsGetTheirOwnBinding) {
  VXScript::setRunToCompletion(true);
  // "c=b" makes a new actor and not a second name for b. RECEIVER is the object the event was sent
  // to, so one handler prints a different name for each.
  run("b=RActor\nset b mouseDown h\nc=b\nwait\nprocedure h\n[\nget RECEIVER name n\nsay n\n]", 10);
  send("c", "mouseDown");
  send("b", "mouseDown");
  EXPECT_EQ(lines, (Lines{"c", "b"}));
}

// A clone of a clone gets its own binding too, and outlives the object it
// was cloned from.
TEST_F(EventTest, ClonesOfClonesGetTheirOwnBinding) {
  VXScript::setRunToCompletion(true);
  run("b=RActor\nset b mouseDown h\nc=b\nd=c\nwait\nprocedure h\n[\nget RECEIVER name n\nsay n\n]", 10);
  send("d", "mouseDown");
  send("c", "mouseDown");
  EXPECT_EQ(lines, (Lines{"d", "c"}));
  lines.clear();
  // One message for each of b, c and d. Deleting c removes its own, and d, though cloned from c,
  // still answers.
  EXPECT_EQ(VXScriptMessage::list().count(), 3);
  delete object("c");  // deleted by its own code: its binding and message go with it
  EXPECT_EQ(VXScriptMessage::list().count(), 2);
  EXPECT_EQ(send("d", "mouseDown"), 1);
  EXPECT_EQ(lines, (Lines{"d"}));
}

TEST_F(EventTest, ScheduleFiresOnTheTenthTick) {
  run("schedule 1 p\nwait\nprocedure p\n[\nsay fired\n]", 1);  // the first pass is never a tick
  // Each pass moves the clock by 101 ms, just over one tick. One second is ten ticks, so nine
  // passes are too few and the tenth fires.
  passes(9, 101);
  EXPECT_TRUE(lines.empty());
  passes(1, 101);
  EXPECT_EQ(lines, (Lines{"fired"}));
  passes(30, 101);
  EXPECT_EQ(lines, (Lines{"fired"}));  // once
}

TEST_F(EventTest, ScheduleOfZeroSecondsDoesNothing) {
  run("schedule 0 p\nwait\nprocedure p\n[\nsay fired\n]", 1);
  passes(40, 101);
  EXPECT_TRUE(lines.empty());
}

TEST_F(EventTest, IdleRepeatsEveryTenTicksUntilDropped) {
  // Sixty ticks would allow six runs; the handler drops itself when n reaches 2, so two lines
  // appear.
  run("n=0\nidle 1 q\nwait\nprocedure q\n[\nn=n+1\nsay idle n\nif n=2\ndrop idle\n]", 2);
  passes(60, 101);
  EXPECT_EQ(lines, (Lines{"idle 1", "idle 2"}));
}

TEST_F(EventTest, PauseOneWaits900Milliseconds) {
  run("say a\npause 1\nsay b", 2);
  EXPECT_EQ(lines, (Lines{"a"}));
  // At exactly 900 ms the pause still holds; one millisecond more ends it.
  passes(1, 900);
  EXPECT_EQ(lines, (Lines{"a"}));
  passes(1, 1);
  EXPECT_EQ(lines, (Lines{"a", "b"}));
}

TEST_F(EventTest, HandlerCannotDisturbTheMainLoopOrPause) {
  // The main flow pauses inside a for loop; one handler is abandoned inside a
  // loop of its own, another pauses: the main loop and its pause go on as before.
  VXScript::setRunToCompletion(true);
  run("b=RActor\nset b mouseDown h\nset b finished g\n"
      "for i 1 3\n[\nsay i\npause 1\n]\nsay done\n"
      "procedure h\n[\nfor j 7 9\n[\nsay j\nwait\n]\n]\n"
      "procedure g\n[\nsay gee\npause 0.2\nsay g2\n]",
      10);
  EXPECT_EQ(lines, (Lines{"1"}));
  send("b", "mouseDown");
  send("b", "finished");  // abandons h
  // The main loop printed 1 and paused. Handler h prints 7 and waits inside its own loop; the
  // second event abandons it, so 8 and 9 never appear. Handler g then prints "gee" and starts a
  // pause separate from the main one.
  EXPECT_EQ(lines, (Lines{"1", "7", "gee"}));
  passes(1, 200);
  EXPECT_EQ(lines, (Lines{"1", "7", "gee", "g2"}));
  passes(20, 500);
  EXPECT_EQ(lines, (Lines{"1", "7", "gee", "g2", "2", "3", "done"}));
}

TEST_F(EventTest, PlayWaitEndsWhenTheObjectFinishes) {
  run("b=RActor\nplay b play }\nsay after", 5);
  EXPECT_TRUE(lines.empty());
  // The wait ends with the object's own "finish", not with time. kArgEnd closes the argument list.
  object("b")->callMethod("finish", kArgEnd);
  passes(3);
  EXPECT_EQ(lines, (Lines{"after"}));
}

TEST_F(EventTest, PlayWithoutSuchMethodDoesNotWait) {
  // The first play names a method the actor lacks and the second names none; neither gives
  // anything to wait for.
  run("b=RActor\nplay b nosuch }\nsay after\nplay b }\nsay default", 8);
  EXPECT_EQ(lines, (Lines{"after", "default"}));
}

TEST_F(EventTest, PlayWaitEndsWhenTheObjectIsDeleted) {
  run("b=RActor\nplay b play }\nsay after", 5);
  ASSERT_TRUE(script->waitingForPlay());
  table().dropObject(object("b"), true);
  // Checked before any pass: dropping the object ends the wait at once, and the pass is needed
  // only to run the next record.
  EXPECT_FALSE(script->waitingForPlay());
  passes(3);
  EXPECT_EQ(lines, (Lines{"after"}));
}

TEST_F(EventTest, DeletedMessagesUnbindSurvivingObjects) {
  run("b=RActor\nset b mouseDown h\nwait\nprocedure h\n[\nsay h\n]", 5);
  // Game code takes the object over, so it outlives the script.
  RObject* o = table().objectAt(table().indexOf("b"), nullptr, true);
  ASSERT_NE(o, nullptr);
  RMember* event = o->findMember("mouseDown", kMemberEvent);
  ASSERT_NE(event->functorA(), nullptr);
  // A copy taken before the unload stands for a functor someone still holds; it must notice that
  // its message is gone and return 0.
  VXFunctor* kept = event->functorA()->clone();
  script->unload();
  EXPECT_EQ(event->functorA(), nullptr);
  EXPECT_EQ(event->functorB(), nullptr);
  EXPECT_EQ(o->sendEvent("mouseDown"), 0);
  EXPECT_EQ(kept->invokeBound(), 0);  // a functor left behind does nothing
  EXPECT_TRUE(lines.empty());
  // The test took over the object and made the copy, so it deletes both.
  delete kept;
  delete o;
}

TEST_F(EventTest, ClassCreationHookRunsForClonesAndGoesWithTheScript) {
  run("set RActor born h\nb=RActor\nc=b\nwait\nprocedure h\n[\nsay born\n]", 10);
  // Two actors are made but "born" appears once: the hook runs for the clone c and not for b,
  // which comes from the class directly.
  EXPECT_EQ(lines, (Lines{"born"}));
  ASSERT_NE(RClass::lookup("RActor")->creationHook(), nullptr);
  script->unload();
  // The hook sits on the class, which outlives the script, so one left behind would still be there
  // for the next script.
  EXPECT_EQ(RClass::lookup("RActor")->creationHook(), nullptr);
}

TEST_F(EventTest, ACreationHookThatClonesItsClassDoesNotRecurseForever) {
  // This setting makes the deliveries nest: "d=b" in the handler clones again and calls the hook
  // before the handler has returned.
  VXScript::setRunToCompletion(true);
  run("set RActor born h\nb=RActor\nc=b\nwait\nprocedure h\n[\nsay born\nd=b\n]", 10);
  EXPECT_EQ(lines.size(), 16u);  // sixteen deliveries, one inside another, then no more
}

TEST_F(EventTest, ReassigningAVariableDropsItsBindings) {
  // "c=&b" is an alias and does not keep the actor alive. Emptying b deletes the actor, so none is
  // left, and its message goes too.
  run("b=RActor\nset b mouseDown h\nc=&b\nb=\nwait\nprocedure h\n[\nsay h\n]", 10);
  EXPECT_EQ(RActor::live, 0);
  EXPECT_EQ(VXScriptMessage::list().count(), 0);
}

}  // namespace
