// The scene port's events and global timers, from scripts on the headless
// game: every member by name, timers on every port in creation order and
// held back by the pause dialog and by a held mouse button (also one the
// shell releases itself), a tick that only visits the timers it began
// with, times beyond 32 bits, Space and Enter, Escape and Quit, clicks on
// the bare background, handlers that destroy and make ports, and
// broadcasts nested five deep.
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/RObject.h"
#include "engine/script/member_table.h"
#include "game/GameShell.h"
#include "game/RScenePort.h"
#include "game/RScenePortState.h"
#include "host/clock.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "platform/input/VXKeyboard.h"
#include "scene_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A procedure per event that says the port's variable and the event.
std::string saying(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) text += "procedure on" + e + "\n[\nget RECEIVER name who\nsay who " + e + "\n]\n";
  return text;
}

std::string listening(const std::string& port, const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) text += "set " + port + " " + e + " on" + e + "\n";
  return text;
}

void pressSpace() {
  host::headless::keyDown(host::kVkSpace, 0x39);
  host::headless::text(" ");
  host::headless::keyUp(host::kVkSpace, 0x39);
}

void pressKey(uint32_t vk) {
  host::headless::keyDown(vk, 1);
  host::headless::keyUp(vk, 1);
}

void click(int32_t x, int32_t y) {
  host::headless::mouseMove(x, y);
  host::headless::mouseDown(x, y);
  host::headless::mouseUp(x, y);
}

class ScenePortTest : public SceneTest {
 protected:
  // Loop passes until the input given is handled, and past the time in
  // which a second click would make a double click.
  void handle() { runTo(now() + 1000); }
};

TEST_F(ScenePortTest, EveryMemberAndEventByName) {
  using namespace membertable;
  const std::vector<Row> rows = {
      {"backgroundClicked", kMemberEvent, kNone, "set $ backgroundClicked onbackgroundClicked", ""},
      {"effectFinished", kMemberEvent, kNone, "set $ effectFinished oneffectFinished", ""},
      {"exittingGame", kMemberEvent, kNone, "set $ exittingGame onexittingGame", ""},
      {"paused", kMemberEvent, kNone, "set $ paused onpaused", ""},
      {"resumed", kMemberEvent, kNone, "set $ resumed onresumed", ""},
      {"returnPressed", kMemberEvent, kNone, "set $ returnPressed onreturnPressed", ""},
      {"spacebarPressed", kMemberEvent, kNone, "set $ spacebarPressed onspacebarPressed", ""},
      {"addGlobalTimer", kMemberMethod, kNone, "play $ addGlobalTimer 5 1 Nag 0", ""},
      {"NagEvent", kMemberEvent, kNone, "set $ NagEvent onNagEvent", ""},
      {"disableGlobalTimer", kMemberMethod, kNone, "play $ disableGlobalTimer Nag", ""},
      {"enableGlobalTimer", kMemberMethod, kNone, "play $ enableGlobalTimer Nag", ""},
      {"backgroundMusicID", kMemberProperty, kReadWrite, "set $ backgroundMusicID 65543\nget $ backgroundMusicID v\nsay v",
       "7"},
      {"backgroundMusicVolume", kMemberProperty, kReadWrite,
       "set $ backgroundMusicVolume 55\nget $ backgroundMusicVolume v\nsay v", "55"},
      {"isBackgroundMusicEnabled", kMemberProperty, kReadWrite,
       "set $ isBackgroundMusicEnabled 0\nget $ isBackgroundMusicEnabled v\nsay v\nset $ isBackgroundMusicEnabled 1", "0"},
      {"startBackgroundMusic", kMemberMethod, kNone, "play $ startBackgroundMusic 9 70 2", ""},
      {"pauseBackgroundMusic", kMemberMethod, kNone, "play $ pauseBackgroundMusic", ""},
      {"resumeBackgroundMusic", kMemberMethod, kNone, "play $ resumeBackgroundMusic", ""},
      {"stopBackgroundMusic", kMemberMethod, kNone, "play $ stopBackgroundMusic 4", ""},
      // No mouse message: the window's corner, in stage coordinates.
      {"mouseX", kMemberProperty, kReadOnly, "get $ mouseX v\nsay v", "16"},
      {"mouseY", kMemberProperty, kReadOnly, "get $ mouseY v\nsay v", "16"},
      {"scene", kMemberMethod, kNone, "play $ scene 5", ""},
      {"freezeScreen", kMemberMethod, kNone, "play $ freezeScreen", ""},
      {"goToBlack", kMemberMethod, kNone, "play $ goToBlack", ""},
      {"displayScreen", kMemberMethod, kNone, "play $ displayScreen 1", ""},
      {"dissolve", kMemberMethod, kNone, "play $ dissolve 30 1\nget $ sceneFlag v\nsay dissolve v", "dissolve 3"},
      {"iris", kMemberMethod, kNone, "play $ iris 30 320 240 100\nget $ sceneFlag v\nsay iris v", "iris 2"},
      {"shake", kMemberMethod, kNone, "play $ shake 30 4 4\nget $ sceneFlag v\nsay shake v", "shake 2"},
      {"wipe", kMemberMethod, kNone, "play $ wipe 1 30 0\nget $ sceneFlag v\nsay wipe v", "wipe 1"},
      {"sceneFlag", kMemberProperty, kReadOnly, "play $ displayScreen\nget $ sceneFlag v\nsay v", "0"},
  };
  start("port=RScenePort\n" + scriptOf("port", rows));
  EXPECT_EQ(said(), linesOf(rows));
  RObject* port = object("port");
  ASSERT_NE(port, nullptr);
  expectRecords(port, rows);

  // What the members did: the fade-out of music 9 from 70 runs, the timer
  // was disabled and enabled again.
  EXPECT_EQ(RScenePort::musicId(), 9);
  EXPECT_EQ(RScenePort::musicVolume(), 70);
  EXPECT_TRUE(RScenePort::musicFading());
  EXPECT_EQ(RScenePort::musicPauseCount(), 0);
  ASSERT_EQ(RScenePort::timerCount(), 1);
  EXPECT_EQ(RScenePort::timerAt(0)->disableCount, 0);
  EXPECT_EQ(RScenePort::timerAt(0)->mask, 1);

  // A port made after the timer declares its event too.
  std::unique_ptr<RObject> later(RObject::create("RScenePort"));
  ASSERT_NE(later, nullptr);
  expectRecords(later.get(), rows);

  std::vector<std::string> lines;
  fireEvents(port, rows, [&] {
    pass();
    lines = said();
  }, lines);
}

// Five seconds, ten and fifteen after it was made, on both ports, the older
// first; the retry of 1 s does not matter while it is enabled.
TEST_F(ScenePortTest, ATimerFiresEveryPeriodOnEveryPortOlderFirst) {
  start("a=RScenePort\nb=RScenePort\nplay a addGlobalTimer 5 1 Nag 0\nplay b disableGlobalTimer Other\n" +
        listening("a", {"NagEvent"}) + listening("b", {"NagEvent"}) + saying({"NagEvent"}));
  ASSERT_EQ(RScenePort::timerCount(), 1);
  EXPECT_EQ(RScenePort::timerAt(0)->eventName, "NagEvent");
  EXPECT_EQ(RScenePort::timerAt(0)->period, 5000);
  EXPECT_EQ(RScenePort::timerAt(0)->retry, 1000);
  EXPECT_EQ(RScenePort::timerAt(0)->disableCount, 0);  // "Other" names no timer
  runTo(16000);
  EXPECT_EQ(heard(), (Lines{"5000 a NagEvent", "5000 b NagEvent", "10000 a NagEvent", "10000 b NagEvent",
                            "15000 a NagEvent", "15000 b NagEvent"}));
}

// Mask 4: the dialog is open from 6 s to 18 s. "paused" comes while the
// timer still counts as enabled, "resumed" while it is still disabled.
TEST_F(ScenePortTest, ThePauseDialogHoldsCategoryFourTimersBack) {
  start("a=RScenePort\nb=RScenePort\nplay a addGlobalTimer 5 1 Nag 4\n" +
        listening("a", {"paused", "resumed", "NagEvent"}) + listening("b", {"paused", "NagEvent"}) +
        saying({"paused", "resumed", "NagEvent"}));
  std::vector<int32_t> counts;
  VXStaticFunctor note([](VXWord w) -> int32_t {
    reinterpret_cast<std::vector<int32_t>*>(w)->push_back(RScenePort::timerAt(0)->disableCount);
    return 0;
  }, reinterpret_cast<VXWord>(&counts));
  std::unique_ptr<RObject> watcher(RObject::create("RScenePort"));
  watcher->bindEvent("paused", &note, nullptr);
  watcher->bindEvent("resumed", &note, nullptr);
  runTo(6000);
  showPauseDialog(PauseCause::Escape);
  pass();
  EXPECT_TRUE(pauseDialogShown());
  runTo(17990);
  // From 10 s on, the due time moved on by 1 s at each due tick.
  EXPECT_EQ(RScenePort::timerAt(0)->due - static_cast<int64_t>(host::nowMs()), 10);
  host::headless::advanceMs(10);
  onPauseDialogButton(kPauseResume);
  pass();
  runTo(23000);
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(heard(), (Lines{"5000 a NagEvent", "5000 b NagEvent", "6000 a paused", "6000 b paused", "18000 a resumed",
                            "18000 a NagEvent", "18000 b NagEvent", "23000 a NagEvent", "23000 b NagEvent"}));
}

// Mask 2: a press on the stage holds the timer back until its release; a
// hold that the deactivation ends (its release lost outside the window)
// holds nothing after it, and counts no release twice: the next hold
// works again.
TEST_F(ScenePortTest, AHeldButtonHoldsCategoryTwoTimersBack) {
  start("a=RScenePort\nplay a addGlobalTimer 5 1 Nag 2\nset a NagEvent onNagEvent\n" + saying({"NagEvent"}));
  runTo(4000);
  host::headless::mouseMove(300, 300);
  host::headless::mouseDown(300, 300);
  runTo(7500);
  EXPECT_TRUE(RScenePort::buttonHeld());
  host::headless::mouseUp(300, 300);
  runTo(12000);  // fires at 8000, then due at 13000
  host::headless::mouseDown(300, 300);
  runTo(12500);
  host::headless::focus(false);
  runTo(13500);
  EXPECT_FALSE(RScenePort::buttonHeld());
  host::headless::mouseMove(700, 520);
  host::headless::mouseUp(700, 520);
  runTo(14000);
  host::headless::focus(true);
  runTo(16000);  // fired at the first tick back, then due 5 s later
  host::headless::mouseMove(300, 300);
  host::headless::mouseDown(300, 300);
  runTo(19500);
  host::headless::mouseUp(300, 300);
  runTo(21000);
  EXPECT_EQ(RScenePort::timerAt(0)->disableCount, 0);
  const Lines h = heard();
  ASSERT_EQ(h.size(), 3u) << testing::PrintToString(h);
  EXPECT_EQ(h[0], "8000 a NagEvent");
  EXPECT_EQ(h[1].substr(0, 2), "14");  // the first pass after the focus came back
  EXPECT_EQ(std::stoi(h[2]), std::stoi(h[1]) + 6000);  // held 5 s after it, fired 1 s on
}

// Each tick visits only the timers that existed when it began: a timer of
// period 0 whose handler adds another every time still lets each tick end.
// The same name's second timer shares the event and its handler.
TEST_F(ScenePortTest, TimersAddedByAHandlerWaitForTheNextTick) {
  start("a=RScenePort\nplay a addGlobalTimer 0 0 Again 0\nset a AgainEvent more\n"
        "procedure more\n[\nsay again\nplay a addGlobalTimer 0 0 Again 0\n]\n");
  for (int tick = 0; tick < 3; ++tick) {
    said();
    const int32_t before = RScenePort::timerCount();
    pass();
    EXPECT_EQ(RScenePort::timerCount(), 2 * before) << tick;
    EXPECT_EQ(static_cast<int32_t>(said().size()), before) << tick;
  }
}

// Requests by name reach the first timer of that name; enabling without a
// disable drives the count below 0, so one disable then holds nothing.
TEST_F(ScenePortTest, EnablingWithoutADisableLeavesTheNextDisableIneffective) {
  start("a=RScenePort\nplay a addGlobalTimer 1 0 Nag 0\nplay a addGlobalTimer 1 0 Nag 0\nset a NagEvent onNagEvent\n"
        "play a enableGlobalTimer Nag\nplay a enableGlobalTimer Nag\nplay a disableGlobalTimer Nag\n" +
        saying({"NagEvent"}));
  EXPECT_EQ(RScenePort::timerAt(0)->disableCount, -1);
  EXPECT_EQ(RScenePort::timerAt(1)->disableCount, 0);
  runTo(1000);
  EXPECT_EQ(heard(), (Lines{"1000 a NagEvent", "1000 a NagEvent"}));  // both timers, one handler
}

// The timer task tells the loop when it next has work, so an idle scene
// sleeps until its earliest timer: 2 s for the nearer of 5 s and 2 s, then
// at once when that time has come; without timers it has nothing timed.
TEST_F(ScenePortTest, TheTimerTaskIsDueAtTheEarliestTimer) {
  start("a=RScenePort\nplay a addGlobalTimer 5 0 Slow 0\nplay a addGlobalTimer 2 0 Quick 0\n");
  VXIdleTask* task = scenePort().timerTask.get();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->dueInMs(), 2000);
  host::headless::advanceMs(1500);
  EXPECT_EQ(task->dueInMs(), 500);
  host::headless::advanceMs(500);
  EXPECT_EQ(task->dueInMs(), 0);
  scenePort().timers.clear();
  EXPECT_EQ(task->dueInMs(), kVXIdleNotTimed);
}

// Times in 64 bits: a period beyond 32 bits of milliseconds waits, and a
// clock beyond 24.8 days fires on time.
TEST_F(ScenePortTest, TimersKeepTimeBeyondThirtyTwoBits) {
  host::headless::setNowMs(uint64_t{1} << 31);
  start("a=RScenePort\nplay a addGlobalTimer 3000000 0 Far 0\nplay a addGlobalTimer 2 0 Near 0\n" +
        listening("a", {"FarEvent", "NearEvent"}) + saying({"FarEvent", "NearEvent"}));
  EXPECT_EQ(RScenePort::timerAt(0)->due, int64_t{3000000000} + (int64_t{1} << 31));
  host::headless::advanceMs(2000);
  pass();
  pass();
  EXPECT_EQ(said(), (Lines{"a NearEvent"}));
}

TEST_F(ScenePortTest, SpaceAndEnterReachEveryPortEscapePausesAndQuitSaysSo) {
  const std::vector<std::string> events = {"spacebarPressed", "returnPressed", "paused", "exittingGame"};
  start("a=RScenePort\nb=RScenePort\n" + listening("a", events) + listening("b", events) + saying(events));
  pressSpace();
  pressKey(host::kVkReturn);
  handle();
  EXPECT_EQ(said(), (Lines{"a spacebarPressed", "b spacebarPressed", "a returnPressed", "b returnPressed"}));
  EXPECT_FALSE(pauseDialogShown());
  pressKey(host::kVkEscape);
  handle();
  EXPECT_TRUE(pauseDialogShown());
  onPauseDialogButton(kPauseQuit);
  EXPECT_EQ(said(), (Lines{"a paused", "b paused", "a exittingGame", "b exittingGame"}));
}

// With no port at all, Space and Enter are still taken; other keys are not.
TEST_F(ScenePortTest, SpaceAndEnterAreTakenWithoutAPort) {
  start("");
  ASSERT_EQ(RScenePort::livePortCount(), 0);
  const struct {
    uintptr_t key;
    bool taken;
  } cases[] = {{32, true}, {kVXKeyEnter, true}, {'a', false}, {kVXKeyEscape, false}, {13, false}};
  for (const auto& c : cases) EXPECT_EQ(RScenePort::handleKey(c.key), c.taken) << c.key;
  pressSpace();
  handle();
  EXPECT_FALSE(pauseDialogShown());
}

// Ports made before the first scene hear no clicks until a port comes after
// it; every port hears them then. A click on a display object, a port that
// goes, and a port that destroys itself in its own handler (the click's
// relay silenced at once) end them until the next port.
TEST_F(ScenePortTest, ClicksOnTheBareBackgroundReachThePortsWhileOneListens) {
  start("step=0\na=RScenePort\nset a backgroundClicked where\nset a spacebarPressed advance\n"
        "play a scene 5\nsprite=VXAnimation 0 0 8\n" + saying({"backgroundClicked"}) +
        "procedure advance\n[\nstep=step+1\n"
        "if step=1\n[\nb=RScenePort\nset b backgroundClicked onbackgroundClicked\n]\n"
        "if step=2\n[\ndrop b\n]\n"
        "if step=3\n[\nc=RScenePort\nset c backgroundClicked gone\n]\n"
        "]\n"
        "procedure gone\n[\nsay third goes\ndrop c\n]\n"
        "procedure where\n[\nget a mouseX x\nget a mouseY y\nsay clicked at x y\n]\n");
  const auto clickAndHear = [this](int32_t x, int32_t y) {
    click(x, y);
    handle();
    return said();
  };
  EXPECT_EQ(clickAndHear(200, 300), Lines{});
  pressSpace();
  handle();
  // The mouse in stage coordinates: the frame shows the canvas from (16, 16).
  EXPECT_EQ(clickAndHear(200, 300), (Lines{"clicked at 216 316", "b backgroundClicked"}));
  EXPECT_EQ(clickAndHear(310, 70), Lines{});  // on the sprite
  pressSpace();
  handle();
  EXPECT_EQ(clickAndHear(200, 300), Lines{});
  pressSpace();
  handle();
  EXPECT_EQ(clickAndHear(200, 300), (Lines{"clicked at 216 316", "third goes"}));
  EXPECT_EQ(clickAndHear(200, 300), Lines{});
  EXPECT_EQ(RScenePort::livePortCount(), 1);
}

// A port that drops itself is not visited again; one that drops the next
// port and makes another: the dropped one is skipped, the new one reached.
TEST_F(ScenePortTest, HandlersThatDestroyAndMakePortsReachEachLivePortOnce) {
  start("a=RScenePort\nb=RScenePort\nc=RScenePort\n" + listening("b", {"spacebarPressed", "returnPressed"}) +
        listening("c", {"spacebarPressed", "returnPressed"}) + saying({"spacebarPressed", "returnPressed"}) +
        "set a spacebarPressed leave\nset b returnPressed swap\n"
        "procedure leave\n[\nsay first leaves\ndrop a\n]\n"
        "procedure swap\n[\nsay second swaps\ndrop c\nd=RScenePort\nset d returnPressed onreturnPressed\n]\n");
  pressSpace();
  handle();
  EXPECT_EQ(said(), (Lines{"first leaves", "b spacebarPressed", "c spacebarPressed"}));
  pressKey(host::kVkReturn);
  handle();
  EXPECT_EQ(said(), (Lines{"second swaps", "d returnPressed"}));
  EXPECT_EQ(RScenePort::livePortCount(), 2);
}

// The older port's handler broadcasts again until five broadcasts run
// inside one another; each reaches both ports once.
TEST_F(ScenePortTest, BroadcastsNestedFiveDeepReachEveryPort) {
  start("");
  static Lines got;
  static int depth = 0;
  got.clear();
  VXStaticFunctor older([](VXWord) -> int32_t {
    got.push_back("older " + std::to_string(++depth));
    if (depth < 5) RScenePort::broadcast("spacebarPressed");
    --depth;
    return 0;
  });
  VXStaticFunctor newer([](VXWord) -> int32_t {
    got.push_back("newer " + std::to_string(depth + 1));
    return 0;
  });
  std::unique_ptr<RObject> a(RObject::create("RScenePort")), b(RObject::create("RScenePort"));
  a->bindEvent("spacebarPressed", &older, nullptr);
  b->bindEvent("spacebarPressed", &newer, nullptr);
  RScenePort::broadcast("spacebarPressed");
  EXPECT_EQ(got, (Lines{"older 1", "older 2", "older 3", "older 4", "older 5", "newer 5", "newer 4", "newer 3",
                        "newer 2", "newer 1"}));
}

}  // namespace
