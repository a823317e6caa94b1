// The script animation: every member from a script, "frameNotify" at each
// picture frame (never at a sound cue) and the callback after it, handlers
// that delete the animation, click-to-carry, cursors, painting into the
// background, watermarks and copies.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/script/member_table.h"
#include "engine/stage/VXBackground.h"
#include "host/headless/headless.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"

namespace anim_test {
namespace {

struct Count {
  int32_t n = 0;
  VXWord last = 0;
  int32_t bump(VXWord w) { return ++n, last = w, 0; }
};

class AnimationTest : public AnimTest {
 protected:
  RAnimation* a() { return get<RAnimation>("a"); }
  uint8_t backgroundPixel(int32_t x, int32_t y) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    VXMemCanvas* c = stage->background()->canvas();
    if (!c || !c->lockBits(bits, pitch)) return 0;
    return bits[y * pitch + x];
  }
  // A press and a release at window points (the stage shows from (16, 16)).
  void press(int32_t x, int32_t y) {
    host::headless::mouseMove(x, y);
    passes(1, 30);
    host::headless::mouseDown(x, y);
    passes(2, 30);
  }
  void release(int32_t x, int32_t y) {
    host::headless::mouseUp(x, y);
    passes(2, 30);
  }
  void forgetClicks() {
    StockStageTest::forgetClicks();
    passes(2, 30);
  }
};

const char* kSayFrame = "procedure onf\n[\nget a frame f\nsay f\n]\n";

// Every member the class declares, with its kind, from a script: the
// display object's (double clicks aside), the animation's, then its own.
TEST_F(AnimationTest, EveryMemberFromAScript) {
  using namespace membertable;
  const std::vector<Row> rows = joined(without(trinketRows("10", "8"), {"dblClick"}), {
      {"paused", kMemberEvent, kNone, "set $ paused onpaused", ""},
      {"special", kMemberEvent, kNone, "set $ special onspecial", ""},
      {"frameNotify", kMemberEvent, kNone, "set $ frameNotify onframeNotify", ""},
      {"startTracking", kMemberEvent, kNone, "set $ startTracking onstartTracking", ""},
      {"endTracking", kMemberEvent, kNone, "set $ endTracking onendTracking", ""},
      {"sequence", kMemberProperty, kReadWrite, "set $ sequence 2\nget $ sequence v\nsay v\nset $ sequence 1", "2"},
      {"frame", kMemberProperty, kReadWrite, "set $ frame 3\nget $ frame v\nsay v", "3"},
      {"drawDirection", kMemberProperty, kReadWrite,
       "set $ drawDirection 1\nget $ drawDirection v\nsay v\nset $ drawDirection 0", "1"},
      {"param", kMemberProperty, kReadWrite, "get $ param 0 c\nsay c", "2"},
      {"soundOn", kMemberProperty, kReadWrite, "set $ soundOn 0\nget $ soundOn v\nsay v\nset $ soundOn 1", "0"},
      {"stamp", kMemberMethod, kNone, "play $ stamp\nget $ visible v\nsay v", "0"},
      {"unstamp", kMemberMethod, kNone, "play $ unstamp\nget $ visible v\nsay v", "1"},
      {"forever", kMemberMethod, kNone, "play $ forever", ""},
      {"default", kMemberMethod, kNone, "", ""},
      {"frameCount", kMemberProperty, kReadOnly, "get $ frameCount v\nsay v", "3"},
      {"frameNotification", kMemberProperty, kReadWrite,
       "set $ frameNotification 2\nget $ frameNotification v\nsay v\nset $ frameNotification 0", "2"},
      {"framerate", kMemberProperty, kReadWrite, "set $ framerate 4\nget $ framerate v\nsay v\nset $ framerate 8", "4"},
      {"repeatCount", kMemberProperty, kReadWrite, "set $ repeatCount 3\nget $ repeatCount v\nsay v", "3"},
      {"soundSync", kMemberProperty, kReadWrite, "set $ soundSync 0\nget $ soundSync v\nsay v\nset $ soundSync 1", "0"},
      {"tracking", kMemberProperty, kReadWrite, "set $ tracking 1\nget $ tracking v\nsay v\nset $ tracking 0", "1"},
      {"userData", kMemberProperty, kReadWrite, "set $ userData hello\nget $ userData v\nsay v", "hello"},
      {"attachSound", kMemberMethod, kNone, "play $ attachSound 2 13", ""},
      {"replacePaletteEntry", kMemberMethod, kNone, "play $ replacePaletteEntry 82 90", ""},
      {"paint", kMemberMethod, kNone, "play $ paint 300 300", ""},
      {"makeWatermark", kMemberMethod, kNone, "play $ makeWatermark 1 81 10 0 0", ""},
      {"setAOCursor", kMemberMethod, kNone, "play $ setAOCursor 0", ""},
      {"pause", kMemberMethod, kNone, "play $ pause", ""},
      {"suspend", kMemberMethod, kNone, "play $ suspend", ""},
      {"resume", kMemberMethod, kNone, "play $ resume", ""},
      {"play", kMemberMethod, kNone, "play $ play", ""},
  });
  run("w=RAnimation 100 100 12\n" + scriptOf("w", rows) + "wait", 200);
  RAnimation* v = get<RAnimation>("w");
  ASSERT_NE(v, nullptr);
  expectRecords(v, rows);
  EXPECT_EQ(taken(), linesOf(rows));
  EXPECT_EQ(v->repeatCount, 3);
  EXPECT_EQ(v->userData(), "hello");
  EXPECT_EQ(v->watermarkCount(), 1);
  EXPECT_EQ(v->state(), kAnimPlaying);
  // The cue went before the second picture frame.
  const VXFrameRecord* cue = v->frameRecord(1);
  ASSERT_NE(cue, nullptr);
  EXPECT_EQ(cue->cel, -101);
  EXPECT_EQ(cue->param, 13);
  EXPECT_EQ(v->frameCount(), 3);
  // Painted into the background at (300, 300): the picture of frame 3, recoloured.
  EXPECT_EQ(backgroundPixel(305, 304), 90);
  fireEvents(v, rows, [&] { passes(1); }, lines);
}

TEST_F(AnimationTest, UserDataIsEmptyUntilSet) {
  run("a=RAnimation 7\nget a userData v\nsay v\nwait");
  EXPECT_EQ(taken(), (Lines{""}));
}

// The factory's forms: at the registration point, or at (x, y); none for a
// missing or refused resource.
TEST_F(AnimationTest, MadeAtTheRegistrationPointOrWhereTheScriptSays) {
  VXAnimation::useEmbeddedCoordinates = true;
  run("a=RAnimation 9\nb=RAnimation 10 20 9\nc=RAnimation 99\nd=RAnimation 11\nwait");
  ASSERT_NE(a(), nullptr);
  EXPECT_EQ(a()->x(), 30);
  EXPECT_EQ(a()->y(), 40);
  ASSERT_NE(get<RAnimation>("b"), nullptr);
  EXPECT_EQ(get<RAnimation>("b")->x(), 10);
  EXPECT_EQ(get<RAnimation>("b")->y(), 20);
  EXPECT_EQ(object("c"), nullptr);
  EXPECT_EQ(object("d"), nullptr);
}

// Three cels after a sound cue, looping: each pass gives three
// notifications, none for the cue; mode 2 is kept and gives none.
TEST_F(AnimationTest, OneNotificationPerPictureFrame) {
  run(std::string(kSayFrame) + "a=RAnimation 100 100 7\nset a frameNotify onf\nset a frameNotification 1\n"
                               "play a forever\nwait");
  beats(12);
  const Lines said = taken();
  ASSERT_GE(said.size(), 6u);
  EXPECT_EQ(Lines(said.begin(), said.begin() + 6), (Lines{"1", "2", "3", "1", "2", "3"}));
  EXPECT_GE(gSoundRequests.size(), 1u);  // the cue's sound was there to play
  a()->setProperty("frameNotification", "2");
  EXPECT_EQ(a()->getProperty("frameNotification"), "2");
  beats(8);
  EXPECT_TRUE(taken().empty());
}

// The callback runs after the event, with the animation; a script that sets
// the mode drops it.
TEST_F(AnimationTest, TheCallbackFollowsTheEventUntilAScriptSetsTheMode) {
  run("procedure onf\n[\nsay frame\n]\na=RAnimation 100 100 10\nset a frameNotify onf\nplay a forever\nwait");
  Count count;
  VXMemberFunctor<Count> f(&count, &Count::bump, 0);
  a()->setFrameNotification(1, &f);
  beats(3);
  EXPECT_EQ(count.n, static_cast<int32_t>(taken().size()));
  EXPECT_GE(count.n, 2);
  EXPECT_EQ(count.last, reinterpret_cast<VXWord>(a()));
  a()->setProperty("frameNotification", "1");
  EXPECT_EQ(a()->frameCallback(), nullptr);
  const int32_t before = count.n;
  beats(3);
  EXPECT_EQ(count.n, before);
  EXPECT_FALSE(taken().empty());  // the event still comes
}

// A handler that deletes its animation: no callback follows, nothing of it
// is touched again.
TEST_F(AnimationTest, AFrameHandlerMayDeleteItsAnimation) {
  run("procedure onf\n[\nsay gone\ndrop a\n]\na=RAnimation 100 100 7\nset a frameNotify onf\n"
      "set a frameNotification 1\nplay a forever\nwait");
  Count count;
  VXMemberFunctor<Count> f(&count, &Count::bump, 0);
  a()->setFrameNotification(1, &f);
  beats(6);
  EXPECT_EQ(taken(), (Lines{"gone"}));
  EXPECT_EQ(object("a"), nullptr);
  EXPECT_EQ(count.n, 0);
}

// A callback that deletes the animation it was called for, through the
// variable (as a finished move whose handler drops the clock would).
TEST_F(AnimationTest, ACallbackMayDeleteItsAnimation) {
  run("a=RAnimation 100 100 10\nplay a forever\nwait");
  struct Dropper {
    ScriptTest* test;
    int32_t n = 0;
    int32_t drop(VXWord) {
      ++n;
      VXSymbolTable::global().dropObject(VXSymbolTable::global().objectNamed("a", false), true);
      return 0;
    }
  } dropper{this};
  VXMemberFunctor<Dropper> f(&dropper, &Dropper::drop, 0);
  a()->setFrameNotification(1, &f);
  beats(6);
  EXPECT_EQ(dropper.n, 1);
  EXPECT_EQ(object("a"), nullptr);
}

// Click-to-carry: a press picks it up, a release over the stage keeps it
// carried, the next press puts it down; a release outside the stage ends
// the carry at once.
TEST_F(AnimationTest, ClickToCarry) {
  run("procedure onstart\n[\nsay start\n]\nprocedure onend\n[\nsay end\n]\n"
      "a=RAnimation 100 100 10\nset a tracking 1\nset a startTracking onstart\nset a endTracking onend\nwait");
  a()->pause();
  Count downs, ups;
  VXMemberFunctor<Count> down(&downs, &Count::bump, 0), up(&ups, &Count::bump, 0);
  a()->mouseDownHook.set(&down);
  a()->mouseUpHook.set(&up);
  forgetClicks();
  press(88, 88);  // stage (104, 104)
  EXPECT_EQ(taken(), (Lines{"start"}));
  EXPECT_EQ(a()->tracking, kTrackCarried);
  EXPECT_EQ(downs.n, 1);
  release(88, 88);
  EXPECT_TRUE(taken().empty());
  EXPECT_EQ(a()->tracking, kTrackCarried);
  EXPECT_EQ(ups.n, 0);
  forgetClicks();
  press(200, 200);
  EXPECT_EQ(taken(), (Lines{"end"}));
  EXPECT_EQ(a()->tracking, kTrackIdle);
  EXPECT_EQ(ups.n, 1);
  EXPECT_EQ(downs.n, 1);
  release(200, 200);

  // Picked up again, released outside the visible stage.
  a()->moveTo(100, 100);
  forgetClicks();
  press(88, 88);
  EXPECT_EQ(taken(), (Lines{"start"}));
  VXMousePointHook previous = setMousePointHook([](VXPoint& p) { p = VXPoint(700, 520); });
  a()->onMouseUp();
  setMousePointHook(previous);
  EXPECT_EQ(taken(), (Lines{"end"}));
  EXPECT_EQ(ups.n, 2);
  // Not carried any more: a further release sends nothing.
  a()->onMouseUp();
  EXPECT_TRUE(taken().empty());
  EXPECT_EQ(ups.n, 2);
}

// A "startTracking" handler that deletes the animation: its hook is not run.
TEST_F(AnimationTest, ATrackingHandlerMayDeleteTheAnimation) {
  run("procedure s\n[\nsay start\ndrop a\n]\na=RAnimation 100 100 10\nset a tracking 1\n"
      "set a startTracking s\nwait");
  a()->pause();
  Count downs;
  VXMemberFunctor<Count> down(&downs, &Count::bump, 0);
  a()->mouseDownHook.set(&down);
  forgetClicks();
  press(88, 88);
  release(88, 88);
  EXPECT_EQ(taken(), (Lines{"start"}));
  EXPECT_EQ(object("a"), nullptr);
  EXPECT_EQ(downs.n, 0);
}

VXCursor* const kCursor61 = reinterpret_cast<VXCursor*>(0x4061);
VXCursor* const kCursor62 = reinterpret_cast<VXCursor*>(0x4062);
VXCursor* lookUp(int32_t id) { return id == 4061 ? kCursor61 : id == 4062 ? kCursor62 : nullptr; }

TEST_F(AnimationTest, CursorsFromTheClassDefaultsAndByLookup) {
  RAnimation::setDefaultCursor(kCursor62);
  RAnimation::setDefaultDragCursor(kCursor61);
  run("a=RAnimation 100 100 10\nplay a setAOCursor 4061\nwait");
  EXPECT_EQ(a()->cursor, kCursor62);  // no lookup yet: the defaults stay
  EXPECT_EQ(a()->dragCursor, kCursor61);
  RAnimation::setCursorLookup(lookUp);
  a()->callMethod("setAOCursor", "4061", kArgEnd);
  EXPECT_EQ(a()->cursor, kCursor61);
  EXPECT_EQ(a()->dragCursor, kCursor61);
  a()->callMethod("setAOCursor", "4062", "4061", kArgEnd);
  EXPECT_EQ(a()->cursor, kCursor62);
  EXPECT_EQ(a()->dragCursor, kCursor61);
  a()->callMethod("setAOCursor", "65536", kArgEnd);  // 0 in 16 bits: nothing changes
  EXPECT_EQ(a()->cursor, kCursor62);
}

// "paint" draws into the background's canvas (the stage shows it at the
// next redraw of that place); a stage without a canvas behind it takes nothing.
TEST_F(AnimationTest, PaintDrawsIntoTheBackground) {
  run("a=RAnimation 100 100 10\nplay a pause\nplay a paint\nplay a paint 10 20\nwait");
  EXPECT_EQ(backgroundPixel(105, 104), 70);
  EXPECT_EQ(backgroundPixel(15, 24), 70);
  EXPECT_EQ(backgroundPixel(100, 100), 7);  // the cel's transparent border
  stage->setBackground(new VXBackground);
  EXPECT_FALSE(a()->paint(10, 20));
  a()->callMethod("paint", kArgEnd);
}

// Only the groups given are built, and never more than 256.
TEST_F(AnimationTest, WatermarkGroupsAreBoundedByWhatIsGiven) {
  run("a=RAnimation 100 100 10\nplay a makeWatermark 5 70 10 0 0 71 0 10 0\nwait");
  EXPECT_EQ(a()->watermarkCount(), 2);
  std::vector<std::string> args{"100000"};
  for (int32_t i = 0; i < 300; ++i)
    for (const char* v : {"70", "1", "2", "3"}) args.push_back(v);
  std::vector<const char*> texts;
  for (const std::string& s : args) texts.push_back(s.c_str());
  a()->callMethodWith("makeWatermark", texts.data(), texts.size());
  EXPECT_EQ(a()->watermarkCount(), 256);
  a()->callMethod("makeWatermark", "0", "70", "1", "1", "1", kArgEnd);
  EXPECT_EQ(a()->watermarkCount(), 256);  // n below 1: nothing
}

// A copy notifies itself, and keeps the tracking flag, the text and a clone
// of the callback.
TEST_F(AnimationTest, ACopyNotifiesItself) {
  run("a=RAnimation 100 100 10\nset a userData note\nset a tracking 1\nwait");
  Count count;
  VXMemberFunctor<Count> f(&count, &Count::bump, 0);
  a()->setFrameNotification(1, &f);
  a()->pause();
  std::unique_ptr<RAnimation> copy(dynamic_cast<RAnimation*>(a()->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->userData(), "note");
  EXPECT_EQ(copy->trackingEnabled(), 1);
  EXPECT_EQ(copy->frameNotificationMode(), 1);
  ASSERT_NE(copy->frameCallback(), nullptr);
  EXPECT_NE(copy->frameCallback(), a()->frameCallback());
  ASSERT_NE(copy->frameHandler.get(), nullptr);
  EXPECT_EQ(copy->frameHandler.get()->getObject(), static_cast<void*>(copy.get()));
  copy->setRepeatCount(-1);
  copy->start();
  beats(3);
  EXPECT_GE(count.n, 2);
  EXPECT_EQ(count.last, reinterpret_cast<VXWord>(copy.get()));
}

}  // namespace
}  // namespace anim_test
