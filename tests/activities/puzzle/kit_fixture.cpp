// The puzzle kit tests' stage, loaders, sound hook, and scene.
#include "kit_fixture.h"

#include "activities/puzzle/Activities.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// Gives the puzzle tests canned animations, a script-built scene, mouse gestures and a record of
// the sounds and fonts asked for. SetUp installs the hooks and empties the records, and TearDown
// takes the hooks out again. A gesture passes window points to the headless host and lets stage
// passes run, so its effects are there to check when it returns.
VXIStream* loadAnimation(int32_t id) {
  using namespace kit_test;
  switch (id) {
    case 100: return new MemoryStream(qvtools::buildAseq(qvtools::opaqueCard(40, 20, kCard)));
    case 101: return new MemoryStream(qvtools::buildAseq(qvtools::opaqueCard(40, 20, kOtherCard)));
    case 102: return new MemoryStream(qvtools::buildAseq(qvtools::opaqueCard(45, 23, kOtherCard)));
    // With insets of 5 and 3 its inner rectangle is 40 x 20; centred in a width of 101, the spare
    // 61 halves to 30, which tests the dropped half pixel.
    case 200: return new MemoryStream(qvtools::buildAseq(qvtools::halfShape(100, 50, kShape)));
    case 201: return new MemoryStream(qvtools::buildAseq(qvtools::halfShape(100, 50, 44)));
    default: return nullptr;
  }
}

// Returns the new count, so the first sound after a clear gives 1 and the result is not 0.
int32_t recordSound(int32_t id, const VXFunctor*, int32_t) {
  kit_test::KitTest::sounds.push_back(id);
  return static_cast<int32_t>(kit_test::KitTest::sounds.size());
}

VXFont* recordFontById(int32_t id) {
  kit_test::KitTest::fontCalls.push_back("id " + std::to_string(id));
  return nullptr;
}

VXFont* recordFontByName(const char* name, int32_t style, int32_t size) {
  kit_test::KitTest::fontCalls.push_back(std::string(name) + " " + std::to_string(style) + " " + std::to_string(size));
  return nullptr;
}

}  // namespace

namespace kit_test {

// Static because the hooks are plain functions with no fixture to reach; the contents outlast a
// test until SetUp clears them.
std::vector<int32_t> KitTest::sounds;
Lines KitTest::fontCalls;

// Each procedure is named after both object and event, as a1_dropped, so handlers of different
// objects do not collide.
std::string sayEvents(const std::string& object, const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) {
    const std::string proc = object + "_" + e;
    text += "procedure " + proc + "\n[\nsay \"" + object + "." + e + "\"\n]\n";
    text += "set " + object + " " + e + " " + proc + "\n";
  }
  return text;
}

std::string scene(const std::string& before, const std::string& after) {
  const std::vector<std::string> answerEvents{"addedToContainer", "dropped", "pickedUp", "removedFromContainer"};
  const std::vector<std::string> containerEvents{"answerFlyOff", "answerFlyOn", "answerPlaced", "answerRemoved"};
  // The sound commands come first because an answer takes the class defaults when it is made.
  return "SetAnswerPickUpSound 1\nSetAnswerSnapSound 2\nSetAnswerGoHomeSound 3\n"
         "c1=RAttributeContainer 100 100 100 50 5 cat\nc2=RAttributeContainer 300 100 100 50 5 dog\n"
         "a1=RGraphicAnswer 50 300 20 100 cat\na2=RGraphicAnswer 150 300 20 100 dog\np=RPuzzle\n" +
         sayEvents("a1", answerEvents) + sayEvents("a2", answerEvents) + sayEvents("c1", containerEvents) +
         sayEvents("c2", containerEvents) +
         sayEvents("p", {"answersUsed", "containersFull", "puzzleSolved", "puzzleWrong"}) + before +
         "play p addContainer \"c1\"\nplay p addContainer \"c2\"\nplay p addAnswer \"a1\"\nplay p addAnswer \"a2\"\n" +
         after;
}

void KitTest::SetUp() {
  StockStageTest::SetUp();
  stage->scrollTo(16, 16);
  installActivities();
  RAnswer::registerGlobalCommands();
  VXScript::setRunToCompletion(true);
  VXAnimation::loaderHook = loadAnimation;
  RAnswer::setPlaySoundHook(recordSound);
  RContainer::setPlaySoundHook(recordSound);
  fontCalls.clear();
  RText::fontByIdHook = recordFontById;
  RText::fontByNameHook = recordFontByName;
  forgetClicks();
  sounds.clear();
}

void KitTest::TearDown() {
  StockStageTest::TearDown();
  VXAnimation::loaderHook = nullptr;
  RAnswer::setPlaySoundHook(nullptr);
  RContainer::setPlaySoundHook(nullptr);
  RText::fontByIdHook = nullptr;
  RText::fontByNameHook = nullptr;
  // The scene's commands change these class-wide values, which would otherwise reach the next
  // test's answers.
  RAnswer::defaultGoHomeSound = RAnswer::defaultPickUpSound = RAnswer::defaultSnapSound = 0;
  RHotSpot::setCursorLookup(nullptr);
}

void KitTest::press(Point p) {
  host::headless::mouseMove(p.x, p.y);
  passes(1, 30);
  host::headless::mouseDown(p.x, p.y);
  passes(1, 30);
}

void KitTest::moveTo(Point p) {
  host::headless::mouseMove(p.x, p.y);
  passes(1, 30);
}

void KitTest::release(Point p) {
  host::headless::mouseUp(p.x, p.y);
  passes(2, 30);
}

// Needs at least one point. With exactly one the loop is skipped, leaving a press and release in
// place, which is a click.
void KitTest::drag(const std::vector<Point>& points) {
  press(points.front());
  for (size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
  release(points.back());
}

void KitTest::afterA1InC1(const std::string& before, const std::string& after) {
  run(scene(before, after), 60);
  // The release at window (144, 114) is stage (160, 130), inside c1; snapping then centres the
  // card at (130, 115).
  drag(kA1ToC1);
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(get<RAnswer>("a1")->container(), get<RContainer>("c1"));
  lines.clear();
  sounds.clear();
}

void KitTest::expectAt(const char* answer, int32_t x, int32_t y, int32_t z) {
  auto* a = get<RAnswer>(answer);
  ASSERT_NE(a, nullptr) << answer;
  EXPECT_EQ(a->x(), x) << answer;
  EXPECT_EQ(a->y(), y) << answer;
  EXPECT_EQ(a->z(), z) << answer;
}

void KitTest::drop(const char* variable) {
  if (RObject* o = object(variable)) table().dropObject(o, true);
}

// A missing object and an unknown property both give "", so the result cannot tell them apart.
std::string KitTest::prop(const char* variable, const char* name) {
  RObject* o = object(variable);
  return o ? o->getProperty(name).value_or("") : "";
}

}  // namespace kit_test
