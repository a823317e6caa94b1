// The talking character from scripts: its members, played animations in
// the stage's pixels, the end of a play, fidget timing and the bag of a
// no-repeat group, and the character actions in groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "character_fixture.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "game/actions/Action.h"
#include "engine/stage/VXAnimation.h"
#include "game/actions/ActionRegistry.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"

namespace chartest {
namespace {

// Scripts attach it with "set ch finished onch"; each finish then adds one "ch finished" to what
// taken() returns.
const std::string kSayFinished = "procedure onch\n[\nsay \"ch finished\"\n]\n";

// Merges neighbouring equal values, so the result does not depend on how many beats each picture
// stays up: {70, 70, 71, 30, 30} gives {70, 71, 30}. A colour that comes back later is kept.
std::vector<uint8_t> collapsed(const std::vector<uint8_t>& v) {
  std::vector<uint8_t> out;
  for (uint8_t c : v)
    if (out.empty() || out.back() != c) out.push_back(c);
  return out;
}

TEST_F(CharacterTest, EveryMemberIsDeclaredWithItsKind) {
  run("ch=RCharacter 300 100 100 5\n");
  RCharacter* ch = character();
  ASSERT_NE(ch, nullptr);
  const std::pair<const char*, int32_t> members[] = {
      {"animateSettled", kMemberProperty}, {"enabled", kMemberProperty},
      {"registerAnimsToSettle", kMemberProperty}, {"registerFidgetsToSettle", kMemberProperty},
      {"registerSpeechToSettle", kMemberProperty}, {"settlePoseID", kMemberProperty},
      {"visible", kMemberProperty}, {"addFidget", kMemberMethod}, {"addFidgetGroup", kMemberMethod},
      {"removeFidgetGroup", kMemberMethod}, {"playAnim", kMemberMethod}, {"stop", kMemberMethod},
      {"pause", kMemberMethod}, {"resume", kMemberMethod}, {"setAOCursor", kMemberMethod},
      {"addSpeechAnim", kMemberMethod}, {"setSpeechAnims", kMemberMethod}, {"playSpeech", kMemberMethod},
      {"finished", kMemberEvent}};
  // The kind is part of the lookup, so a property declared as a method would fail here.
  for (const auto& [name, kind] : members) EXPECT_NE(ch->findMember(name, kind), nullptr) << name;
  // The inherited ones stay (position, tracking, user data).
  EXPECT_NE(ch->findMember("x", kMemberProperty), nullptr);
  EXPECT_NE(ch->findMember("userData", kMemberProperty), nullptr);
  // The registry makes both character actions at their places.
  for (const char* name : {"CharacterAnimAction", "CharacterSpeechAction"}) EXPECT_TRUE(ActionRegistry::hasFactory(name));
  // The places are fixed numbers, so registering another action ahead of these two breaks the
  // test.
  EXPECT_STREQ(ActionRegistry::nameAt(9), "CharacterAnimAction");
  EXPECT_STREQ(ActionRegistry::nameAt(10), "CharacterSpeechAction");
  EXPECT_EQ(get("ch", "settlePoseID"), "300");
  EXPECT_EQ(get("ch", "registerFidgetsToSettle"), "1");
  EXPECT_EQ(get("ch", "registerAnimsToSettle"), "0");
  // A pose that cannot be loaded keeps the old one.
  ch->setProperty("settlePoseID", "399");
  EXPECT_EQ(get("ch", "settlePoseID"), "300");
  // The pose is 40 by 60 and the character stands at (100, 100), so (120, 130) lies inside it. The
  // other pixel checks use the same point.
  EXPECT_EQ(shownAt(120, 130), kPoseColour);
}

// Animation 301 has three pictures coloured 70, 71 and 72, and the pose is 30. The sequence proves
// that each picture was shown in order and that no other colour came between the last picture and
// the pose.
TEST_F(CharacterTest, PlayAnimShowsItsPicturesThenTheSettlePoseThenFinished) {
  run(kSayFinished + "ch=RCharacter 300 100 100 5\nset ch finished onch\nset ch registerAnimsToSettle 1\n"
      "play ch playAnim 301\n");
  std::vector<uint8_t> seen;
  RCharacter* ch = character();
  ASSERT_TRUE(beatsUntil([&] {
    // The sample is taken before the busy check, so the beat on which the play ends is recorded
    // too.
    seen.push_back(shownAt(120, 130));
    return !ch->isBusy();
  }));
  seen.push_back(shownAt(120, 130));
  const std::vector<uint8_t> expected{kPlayedColour, kPlayedColour + 1, kPlayedColour + 2, kPoseColour};
  EXPECT_EQ(collapsed(seen), expected);
  // One entry means the event was raised once for the whole play, not once per picture.
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  // The child that showed the animation is gone once the play is over.
  EXPECT_EQ(ch->child(RCharacter::kPlayedTag), nullptr);
}

// The first play has the repeat count -1 and visibleAfter 0. The second, of the damaged 399, comes
// while the first is running and must not end it.
TEST_F(CharacterTest, PlayWhileBusyAndStopAndVisibleAfter) {
  run(kSayFinished + "ch=RCharacter 300 100 100 5\nset ch finished onch\nset ch registerAnimsToSettle 1\n"
      "play ch playAnim 301 -1 0\nplay ch playAnim 399\n");
  RCharacter* ch = character();
  advance(1000);
  EXPECT_TRUE(ch->isBusy());  // for ever until stopped
  ch->callMethod("stop");
  EXPECT_FALSE(ch->isBusy());
  EXPECT_TRUE(taken().empty());  // a stop raises nothing
  EXPECT_EQ(get("ch", "visible"), "0");  // visibleAfter 0
  // The character is hidden now, so the pose must not show through at its place.
  EXPECT_NE(shownAt(120, 130), kPoseColour);
  ch->setProperty("visible", "1");
  EXPECT_EQ(shownAt(120, 130), kPoseColour);
  // A stop of an idle character changes nothing; a damaged animation plays nothing.
  ch->callMethod("stop");
  // A play that fails to load must leave the character idle and visible, as if it had not been
  // asked.
  ch->callMethod("playAnim", "399");
  EXPECT_FALSE(ch->isBusy());
  EXPECT_EQ(get("ch", "visible"), "1");
}

// The handler drops the character while its finish is still being carried out. The queue waits on
// that same finish, so "q finished" must not follow: the remaining steps would work on a deleted
// object.
TEST_F(CharacterTest, AFinishedHandlerThatDeletesTheCharacterEndsTheContinuation) {
  run("procedure onch\n[\nsay \"ch finished\"\ndrop ch\n]\nch=RCharacter 300 100 100 5\nset ch finished onch\n"
      "q=RQueue\nplay q add CharacterAnimAction \"ch\" 301\nset q finished onq\nplay q start\n" +
      reporter("q"));
  advance(1500);
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  EXPECT_EQ(object("ch"), nullptr);
}

// The queue starts its second action after the first has finished, so the character finishes
// twice. The composite starts both together on one character, which gives a single finish, yet
// both actions must end or "q finished" would be missing.
TEST_F(CharacterTest, CharacterActionsInAQueueAndInAComposite) {
  const std::string scene = kSayFinished + reporter("q") + "ch=RCharacter 300 100 100 5\nset ch finished onch\n";
  run(scene + "q=RQueue\nplay q add CharacterAnimAction \"ch\" 301\nplay q add CharacterAnimAction \"ch\" 301\n"
              "set q finished onq\nplay q start\n");
  advance(2500);
  EXPECT_EQ(taken(), (std::vector<std::string>{"ch finished", "ch finished", "q finished"}));
  fresh();
  run(scene + "q=RCompositeAction\nplay q add CharacterAnimAction \"ch\" 301\n"
              "play q add CharacterAnimAction \"ch\" 301\nset q finished onq\nplay q start\n");
  advance(2500);
  EXPECT_EQ(taken(), (std::vector<std::string>{"ch finished", "q finished"}));
  // Only the character's name, or no character: no action is made.
  for (std::vector<const char*> args : {std::vector<const char*>{"CharacterAnimAction", "ch"},
                                        {"CharacterAnimAction", "nobody", "301"},
                                        {"CharacterSpeechAction", "ch", ""},
                                        {"CharacterSpeechAction", "q", "503"}}) {
    // The arguments travel in a shared list, so it is emptied before each case. args[0] is the
    // action's name and is passed separately, hence the start at 1.
    RArgList::clear();
    for (size_t i = 1; i < args.size(); ++i) RArgList::push(args[i]);
    EXPECT_EQ(ActionRegistry::create(args[0], 1), nullptr) << args[1];
  }
  RArgList::clear();
  // The counterpart of the cases above: with a real character and a sound number an action is
  // made, so the nulls come from the arguments and not from the factory.
  RArgList::push("ch");
  RArgList::push("503");
  EXPECT_NE(ActionRegistry::create("CharacterSpeechAction", 1), nullptr);
}

// The handler starts a new play before the action's continuation has run. That new play must not
// swallow the continuation of the one that has just ended.
TEST_F(CharacterTest, AFinishedHandlerThatPlaysAgainStillLetsTheActionFinish) {
  run(reporter("q") + "procedure onch\n[\nsay \"ch finished\"\nplay ch playAnim 301\n]\n"
      "ch=RCharacter 300 100 100 5\nset ch finished onch\n"
      "q=RQueue\nplay q add CharacterAnimAction \"ch\" 301\nset q finished onq\nplay q start\n");
  advance(1200);
  const std::vector<std::string> said = taken();
  // Each replay ends in another "ch finished", so the total depends on the time advanced. The
  // first two entries are what matters, and their order shows that the event comes before the
  // continuation.
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "ch finished");
  EXPECT_EQ(said[1], "q finished");
  // Ends the cycle of replays, which would otherwise go on with every finish.
  character()->stop();
}

// Once its action has finished, the queue has no claim on the character. The halt must not stop a
// play that was started later by someone else.
TEST_F(CharacterTest, HaltingAFinishedActionLeavesTheCharacterAlone) {
  run(kSayFinished + reporter("q") + "ch=RCharacter 300 100 100 5\nset ch finished onch\n"
      "q=RQueue\nplay q add CharacterAnimAction \"ch\" 301\nset q finished onq\nplay q start\n");
  advance(1200);
  EXPECT_EQ(taken(), (std::vector<std::string>{"ch finished", "q finished"}));
  RCharacter* ch = character();
  ch->playAnim(kPlayed, nullptr, 1, 1);
  object("q")->callMethod("halt");
  EXPECT_TRUE(ch->isBusy());
  advance(1200);
  // The later play runs to its own end, and the queue does not report a second finish.
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
}

// Fidgets: a group of 3 to 7 seconds waits 3 seconds with the number 0 and
// 6 with 3; a fidget hides the pose while it plays.
TEST_F(CharacterTest, FidgetsWaitWithinTheGroupsBounds) {
  // The group is rescheduled on each pass while its fidget plays and once
  // more at the fidget's end: every number after the first two is 3.
  setRandomValues({0, 0, 3});
  run("ch=RCharacter 300 100 100 5\nplay ch addFidgetGroup 1 3 7\nplay ch addFidget 1 330\n");
  RCharacter* ch = character();
  // This wait does not move the clock, so nearly the full 3000 ms must still be left below.
  waitForLoads(ch);
  // The loop may sleep until the group is due.
  EXPECT_GE(ch->fidgetDueMs(), 2980);
  EXPECT_LE(ch->fidgetDueMs(), 3000);
  const uint64_t begin = host::nowMs();
  uint64_t firstStart = 0, firstEnd = 0, secondStart = 0;
  // 600 steps of 25 ms are 15 seconds, enough for the wait of 3 seconds, the fidget and the wait
  // of 6 seconds. Zero in the three times means not seen yet.
  for (int i = 0; i < 600 && !secondStart; ++i) {
    advance(25, 25);
    const bool playing = ch->fidgetPlaying();
    if (playing && !firstStart) {
      firstStart = host::nowMs();
      EXPECT_EQ(ch->fidgetDueMs(), kVXIdleNotTimed);  // its end comes from its animation
      EXPECT_EQ(shownAt(120, 130), kFidgetAColour);
    }
    // The end is noted on a step without a fidget, so secondStart can be set on a later step at
    // the earliest and the gap is a real one.
    if (!playing && firstStart && !firstEnd) firstEnd = host::nowMs();
    if (playing && firstEnd) secondStart = host::nowMs();
  }
  ASSERT_NE(secondStart, 0u);
  EXPECT_GE(firstStart - begin, 3000u);
  EXPECT_LT(firstStart - begin, 3200u);
  // The wait counts from the end of the first fidget, not from its start. The 200 ms of slack
  // cover the 25 ms steps and the extra pass of the pixel check.
  EXPECT_GE(secondStart - firstEnd, 6000u);
  EXPECT_LT(secondStart - firstEnd, 6200u);
  EXPECT_EQ(ch->currentFidgetTag(), RCharacter::kFirstFidgetTag);
}

// A group whose bounds leave no room waits its lower bound.
TEST_F(CharacterTest, FidgetGroupWithoutRoomWaitsItsLowerBound) {
  // A large number, so that any use of it would move the wait away from the bound. Group 1 has
  // equal bounds and group 2 has its upper bound below its lower one.
  setRandomValues({12345});
  run("ch=RCharacter 300 100 100 5\nplay ch addFidgetGroup 1 2 2\nplay ch addFidgetGroup 2 4 1\n"
      "play ch addFidget 1 330\nplay ch addFidget 1 399\n");
  RCharacter* ch = character();
  waitForLoads(ch);
  const uint64_t begin = host::nowMs();
  ASSERT_TRUE(beatsUntil([&] { return ch->fidgetPlaying(); }, 40));
  EXPECT_GE(host::nowMs() - begin, 2000u);
  // Beats are 125 ms long: 16 of them make 2000 ms and one more makes 2125, still within the
  // limit.
  EXPECT_LT(host::nowMs() - begin, 2200u);
  // The damaged fidget took its tag and added nothing.
  EXPECT_EQ(ch->child(RCharacter::kFirstFidgetTag + 1), nullptr);
}

// The random number is 0 throughout, which picks the first fidget left. With the bag, tag 3 is
// taken out after its play, so 4 follows, and the refilled bag starts at 3 again. Without it the
// first pick is 3 every time.
TEST_F(CharacterTest, ANoRepeatBagPlaysEachOnceThenRefillsInLoadOrder) {
  auto order = [&](int32_t noRepeat) {
    fresh();
    setRandomValues({0});
    run("ch=RCharacter 300 100 100 5\nplay ch addFidgetGroup 1 1 2 " + std::to_string(noRepeat) +
        "\nplay ch addFidget 1 330\nplay ch addFidget 1 331\n");
    RCharacter* ch = character();
    waitForLoads(ch);  // both loaded before the group is due
    std::vector<int32_t> tags;
    // At most 400 steps, so a group that does not fidget ends in a short list and a failed
    // comparison instead of an endless loop.
    for (int i = 0; i < 400 && tags.size() < 3; ++i) {
      advance(25, 25);
      // The tag is read on the first step of a fidget, and the loop below then runs that fidget
      // out, so each is recorded once.
      if (ch->fidgetPlaying()) tags.push_back(ch->currentFidgetTag());
      while (ch->fidgetPlaying()) advance(25, 25);
    }
    return tags;
  };
  EXPECT_EQ(order(1), (std::vector<int32_t>{3, 4, 3}));
  EXPECT_EQ(order(0), (std::vector<int32_t>{3, 3, 3}));
}

// With the number 0 the group is due after 1 second, so each advance of 2.5 seconds goes well past
// the moment at which a fidget would have begun.
TEST_F(CharacterTest, BusyOrHiddenOrPausedCharactersDoNotFidget) {
  setRandomValues({0});
  run("ch=RCharacter 300 100 100 5\nplay ch addFidgetGroup 1 1 2\nplay ch addFidget 1 330\nplay ch pause\n");
  RCharacter* ch = character();
  waitForLoads(ch);
  advance(2500);
  EXPECT_FALSE(ch->fidgetPlaying());
  ch->callMethod("resume");
  // Hidden straight after the resume, with no time passing between, so the next check tests hiding
  // alone.
  ch->setProperty("visible", "0");
  advance(2500);
  EXPECT_FALSE(ch->fidgetPlaying());
  ch->setProperty("visible", "1");
  // Shown and running again, the character does fidget, which proves that the quiet stretches
  // above came from the pause and the hiding.
  ASSERT_TRUE(beatsUntil([&] { return ch->fidgetPlaying(); }, 40));
  // Hiding ends the fidget; removing the group drops its children.
  ch->setProperty("visible", "0");
  EXPECT_FALSE(ch->fidgetPlaying());
  ch->callMethod("removeFidgetGroup", "1");
  EXPECT_EQ(ch->child(RCharacter::kFirstFidgetTag), nullptr);
}

// The play repeats until it is stopped, so the copy is taken in the middle of it. Dropping the
// original shows that the copy's play no longer relies on the object it came from.
TEST_F(CharacterTest, ACopyCallsItselfAndHasNoContinuation) {
  run(kSayFinished + "ch=RCharacter 300 100 100 5\nset ch finished onch\nplay ch playAnim 301 -1\n");
  RCharacter* ch = character();
  // The clone is not in the symbol table, so the test owns it and deletes it at the end.
  std::unique_ptr<RCharacter> copy(static_cast<RCharacter*>(ch->clone()));
  table().dropObject(ch, true);
  EXPECT_TRUE(copy->isBusy());
  copy->stop();
  EXPECT_FALSE(copy->isBusy());
  EXPECT_FALSE(copy->hasContinuation());
}

}  // namespace
}  // namespace chartest
