// A script that creates an animation and waits for it with `play ... }`
// goes on when the animation pauses itself, and not before.
#include "engine/script/memory_script.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/script/member_table.h"
#include "stage_fixture.h"
#include "tools/fixtures/AseqBuilder.h"

using namespace stagetest;
using namespace qvtools;

namespace {

std::vector<uint8_t> g_bytes;

class AnimationScriptTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    VXAnimation::loaderHook = [](int32_t id) -> VXIStream* { return id == 7 ? new MemStream(g_bytes) : nullptr; };
  }
  void TearDown() override {
    scriptRun.stop();
    VXSymbolTable::global().clear();
    StageTest::TearDown();
  }
  void run(const std::string& text) { ASSERT_TRUE(scriptRun.start(text)); }
  MemoryScript scriptRun;
  std::vector<std::string>& lines = scriptRun.lines;
};

}  // namespace

TEST_F(AnimationScriptTest, PlayWaitEndsWhenTheAnimationPausesItself) {
  // Three frames, then a hold: the animation pauses there and says so.
  AseqSpec spec = simpleAnimation(3, 8, 8, 60, {-4, -2, -1});
  spec.regX = 40, spec.regY = 50;
  g_bytes = buildAseq(spec);
  run("a=VXAnimation 0 0 7\nplay a }\nsay after\nget a frame f\nsay f");
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_TRUE(lines.empty());
  RObject* a = VXSymbolTable::global().objectNamed("a", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<VXTrinket*>(a)->x(), 40);  // at its registration point
  for (int i = 0; i < 2; ++i) advance(125);
  EXPECT_TRUE(lines.empty());
  for (int i = 0; i < 3; ++i) advance(125);
  for (int i = 0; i < 10; ++i) pump();
  // Paused on the frame after the hold: past the loop point, the first again.
  EXPECT_EQ(lines, (std::vector<std::string>{"after", "1"}));
}

TEST_F(AnimationScriptTest, AnAnimationThatHidesAtItsEndNeverEndsTheWait) {
  g_bytes = buildAseq(simpleAnimation(2, 8, 8, 60));
  run("a=VXAnimation 0 0 7\nplay a }\nsay after");
  for (int i = 0; i < 8; ++i) advance(125);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(static_cast<VXAnimation*>(VXSymbolTable::global().objectNamed("a", false))->state(), kAnimStopped);
}

// Every member from a script: the display object's (double clicks aside),
// then the animation's, over two sequences of three 8 x 8 frames.
TEST_F(AnimationScriptTest, EveryMemberFromAScript) {
  using namespace membertable;
  AseqSpec spec = simpleAnimation(3, 8, 8, 60, {-2, -1});
  spec.sequences.push_back({AseqFrame{0, 0, 2, 0}, AseqFrame{0, 0, -1, 0}});
  g_bytes = buildAseq(spec);
  const std::vector<Row> rows = joined(without(trinketRows("8", "8"), {"dblClick"}), {
      {"paused", kMemberEvent, kNone, "set $ paused onpaused", ""},
      {"special", kMemberEvent, kNone, "set $ special onspecial", ""},
      {"frameNotify", kMemberEvent, kNone, "set $ frameNotify onframeNotify", ""},
      {"sequence", kMemberProperty, kReadWrite, "set $ sequence 2\nget $ sequence v\nsay v\nset $ sequence 1", "2"},
      {"frame", kMemberProperty, kReadWrite, "set $ frame 3\nget $ frame v\nsay v", "3"},
      {"drawDirection", kMemberProperty, kReadWrite,
       "set $ drawDirection 1\nget $ drawDirection v\nsay v\nset $ drawDirection 0", "1"},
      // The third frame's record: x set to 30 and back, its cel 2, no field 9.
      {"param", kMemberProperty, kReadWrite,
       "set $ param 2 30\nget $ param 2 v\nget $ param 0 c\nget $ param 9 n\nsay v c n\nset $ param 2 0", "30 2 0"},
      {"soundOn", kMemberProperty, kReadWrite, "set $ soundOn 0\nget $ soundOn v\nsay v\nset $ soundOn 1", "0"},
      {"frameNotification", kMemberProperty, kReadWrite,
       "set $ frameNotification 1\nget $ frameNotification v\nsay v\nset $ frameNotification 0\n"
       "get $ frameNotification v\nsay v",
       "1|0"},
      {"stamp", kMemberMethod, kNone, "play $ stamp\nget $ visible v\nsay v", "0"},
      {"unstamp", kMemberMethod, kNone, "play $ unstamp\nget $ visible v\nsay v", "1"},
      {"forever", kMemberMethod, kNone, "play $ forever", ""},
      // The default method plays a paused animation.
      {"default", kMemberMethod, kNone, "set $ frame 1\nplay $", ""},
  });
  run("a=VXAnimation 0 0 7\n" + scriptOf("a", rows));
  for (int i = 0; i < 200; ++i) pump();
  auto* a = static_cast<VXAnimation*>(VXSymbolTable::global().objectNamed("a", false));
  ASSERT_NE(a, nullptr);
  expectRecords(a, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_EQ(a->repeatCount, -1);
  EXPECT_EQ(a->state(), kAnimPlaying);
  // frameNotification 1 sends "frameNotify" as the animation moves on.
  a->setProperty("frameNotification", "1");
  lines.clear();
  for (int i = 0; i < 3; ++i) advance(125);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "frameNotify fired");
  a->setProperty("frameNotification", "0");
  a->pause();
  fireEvents(a, rows, [&] { pump(); }, lines);
}
