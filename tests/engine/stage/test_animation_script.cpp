// A script that creates an animation and waits for it with `play ... }`
// goes on when the animation pauses itself, and not before.
#include "engine/script/VXScript.h"
#include "engine/script/VXScriptFiles.h"
#include "engine/script/VXSymbolTable.h"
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
    VXScript::setSaySink([this](const std::string& l) { lines.push_back(l); });
    VXScript::setRunToCompletion(false);
    VXAnimation::loaderHook = [](int32_t id) -> VXIStream* { return id == 7 ? new MemStream(g_bytes) : nullptr; };
  }
  void TearDown() override {
    delete script;
    VXSymbolTable::global().clear();
    VXScript::setSaySink(nullptr);
    StageTest::TearDown();
  }
  void run(const std::string& text) {
    std::string t = text;
    for (char& c : t)
      if (c == '\n') c = '\r';
    files.add("Main.mps", t);
    script = new VXScript("Main.mps", nullptr, &files);
    ASSERT_TRUE(script->loaded());
    script->setRunning(true);
    script->invokeStartedHook();
  }
  VXScript* script = nullptr;
  VXScriptMemoryFiles files;
  std::vector<std::string> lines;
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
