// Animation playback on the 125 ms beat: frames on the stage pixels, the
// end-of-sequence rules, control records, the paused notification and the
// pending completion, copies, editing and the script members.
#include <algorithm>

#include "host/clock.h"
#include "stage_fixture.h"
#include "tools/fixtures/AseqBuilder.h"

using namespace stagetest;
using namespace qvtools;

namespace {

// Cel k of simpleAnimation is index first + k inside a 1-pixel transparent border.
VXAnimation* animation(VXTrinketWindow* stage, const AseqSpec& spec, int32_t x, int32_t y) {
  VXAnimation* a = VXAnimation::create(new MemStream(buildAseq(spec)), x, y, stage);
  if (a) a->registerBindings();
  return a;
}

struct Pending {
  int runs = 0;
  int32_t done() { return ++runs, 0; }
};

class AnimationTest : public StageTest {};

}  // namespace

TEST_F(AnimationTest, ThreeCelsOnThreeBeatsThenPausedAndThePendingCompletionRuns) {
  AseqSpec spec = simpleAnimation(3, 10, 8, 50);
  VXAnimation* a = animation(stage, spec, 100, 100);
  ASSERT_NE(a, nullptr);
  a->setRepeatCount(1);
  Log events;
  VXMemberFunctor<Log> note(&events, &Log::note, reinterpret_cast<VXWord>("anim paused"));
  a->bindEvent("paused", &note, nullptr);
  Pending pending;
  VXMemberFunctor<Pending> p(&pending, &Pending::done);
  a->setPending(&p);

  // The border pixel stays the background; the inside shows the cel's colour.
  pump();  // the first update: beat 0
  std::vector<uint8_t> shown;
  for (int beat = 0; beat < 3; ++beat) {
    shown.push_back(stagePixel(105, 104));
    EXPECT_EQ(stagePixel(100, 100), 255) << beat;
    EXPECT_TRUE(events.lines.empty());
    advance(125);
  }
  EXPECT_EQ(shown, (std::vector<uint8_t>{50, 51, 52}));
  EXPECT_EQ(screenPixel(105 - 16, 104 - 16), 52);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"anim paused"}));
  EXPECT_EQ(pending.runs, 1);
  EXPECT_EQ(a->state(), kAnimPaused);
  EXPECT_EQ(a->frameNumber(), 3);  // held on the last real frame
  advance(500);
  EXPECT_EQ(pending.runs, 1);  // the completion runs once
  EXPECT_EQ(stagePixel(105, 104), 52);
}

TEST_F(AnimationTest, EndOfSequenceRules) {
  // repeatCount 0 at -1: stop, hide, nothing sent.
  VXAnimation* hides = animation(stage, simpleAnimation(2, 6, 6, 60), 10, 10);
  // -2 then -1: loops for ever.
  VXAnimation* loops = animation(stage, simpleAnimation(2, 6, 6, 70, {-2, -1}), 30, 10);
  // repeatCount 3: three passes, then held on the last frame and paused.
  VXAnimation* thrice = animation(stage, simpleAnimation(2, 6, 6, 80), 50, 10);
  thrice->setRepeatCount(3);
  Log events;
  VXMemberFunctor<Log> note(&events, &Log::note, reinterpret_cast<VXWord>("paused"));
  for (VXAnimation* a : {hides, loops, thrice}) a->bindEvent("paused", &note, nullptr);
  for (int i = 0; i < 4; ++i) advance(125);
  EXPECT_EQ(hides->state(), kAnimStopped);
  EXPECT_FALSE(hides->isVisible());
  EXPECT_EQ(stagePixel(12, 12), 255);
  EXPECT_EQ(loops->state(), kAnimPlaying);
  for (int i = 0; i < 20; ++i) advance(125);
  EXPECT_EQ(loops->state(), kAnimPlaying);
  EXPECT_EQ(thrice->state(), kAnimPaused);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"paused"}));  // only from the counted one
}

TEST_F(AnimationTest, ControlRecordsOnlyAndZeroIntervalsDoNotHang) {
  AseqSpec onlyControl = simpleAnimation(1, 4, 4, 60, {});
  onlyControl.sequences[0] = {{0, 0, -2, 0}, {0, 0, -1, 0}};
  VXAnimation* a = animation(stage, onlyControl, 10, 10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentCel(), -1);  // a frameless sequence shows nothing
  EXPECT_TRUE(a->bounds().isEmpty());

  AseqSpec zero = simpleAnimation(2, 4, 4, 60, {-2, -1});
  zero.framesPerSecond = 0;  // each param is its time; 0 here
  VXAnimation* b = animation(stage, zero, 40, 10);
  for (int i = 0; i < 5; ++i) advance(125);  // returns: nothing spins
  EXPECT_EQ(b->state(), kAnimPlaying);
  EXPECT_EQ(a->state(), kAnimPlaying);
}

TEST_F(AnimationTest, HoldRecordPausesOnTheNextFrameAndPlayGoesOn) {
  AseqSpec spec = simpleAnimation(3, 6, 6, 90, {-1});
  spec.sequences[0].insert(spec.sequences[0].begin() + 1, AseqFrame{0, 0, -4, 0});
  VXAnimation* a = animation(stage, spec, 10, 10);
  Log events;
  VXMemberFunctor<Log> note(&events, &Log::note, reinterpret_cast<VXWord>("paused"));
  a->bindEvent("paused", &note, nullptr);
  advance(125);  // frame 1 shown at beat 0, then the hold
  advance(125);
  EXPECT_EQ(a->state(), kAnimPaused);
  EXPECT_EQ(events.lines.size(), 1u);
  EXPECT_EQ(stagePixel(12, 12), 91);  // the frame after the hold
  advance(500);
  EXPECT_EQ(stagePixel(12, 12), 91);
  a->callMethod("default", kArgEnd);  // play: the held frame once more, then on
  advance(125);
  EXPECT_EQ(stagePixel(12, 12), 91);
  advance(125);
  EXPECT_EQ(stagePixel(12, 12), 92);
}

TEST_F(AnimationTest, TenFramesASecondStillAdvanceOnlyOnBeats) {
  AseqSpec spec = simpleAnimation(40, 4, 4, 100, {-2, -1});
  spec.framesPerSecond = 10;
  VXAnimation* a = animation(stage, spec, 10, 10);
  VXAnimation* b = animation(stage, simpleAnimation(40, 4, 4, 150, {-2, -1}), 20, 10);
  for (int ms = 0; ms < 1000; ms += 25) advance(25);
  int32_t a0 = a->frameNumber(), b0 = b->frameNumber();
  for (int ms = 0; ms < 1000; ms += 25) advance(25);
  EXPECT_EQ(a->frameNumber() - a0, 8);  // due every 100 ms, shown on the 125 ms beats
  EXPECT_EQ(b->frameNumber() - b0, 8);
  // Without the beat hooks nothing advances.
  stage->setUpdateHook(2, nullptr);
  int32_t at = a->frameNumber();
  for (int i = 0; i < 8; ++i) advance(125);
  EXPECT_EQ(a->frameNumber(), at);
}

TEST_F(AnimationTest, FrameAndSequenceProperties) {
  AseqSpec spec = simpleAnimation(4, 6, 6, 40, {-2, -1});
  spec.sequences.push_back({{0, 0, 2, 0}, {0, 0, -1, 0}});
  VXAnimation* a = animation(stage, spec, 10, 10);
  a->setProperty("frame", "3");
  pump();
  EXPECT_EQ(a->getProperty("frame").value_or(""), "3");
  EXPECT_EQ(a->state(), kAnimPaused);
  EXPECT_EQ(stagePixel(12, 12), 42);
  EXPECT_EQ(a->getProperty("sequence").value_or(""), "1");
  a->setProperty("sequence", "2");
  EXPECT_EQ(a->state(), kAnimPlaying);
  EXPECT_EQ(a->getProperty("sequence").value_or(""), "2");
  RArgList::clear();
  RArgList::push("2");
  EXPECT_EQ(a->getProperty("param").value_or(""), "0");  // x of the current record
}

TEST_F(AnimationTest, FactoryPlacesAtTheRegistrationPointWhenEmbedded) {
  static std::vector<uint8_t> bytes;
  AseqSpec spec = simpleAnimation(1, 5, 5, 30);
  spec.regX = 200, spec.regY = 150, spec.regZ = 12;
  bytes = buildAseq(spec);
  VXAnimation::loaderHook = [](int32_t id) -> VXIStream* { return id == 7 ? new MemStream(bytes) : nullptr; };
  RObject* o = RObject::create("VXAnimation", "10", "20", "7", kArgEnd);
  ASSERT_NE(o, nullptr);
  auto* a = static_cast<VXAnimation*>(o);
  EXPECT_EQ(a->x(), 200);
  EXPECT_EQ(a->y(), 150);
  EXPECT_EQ(a->z(), 12);
  EXPECT_EQ(a->resourceId, 7);
  EXPECT_EQ(RObject::create("VXAnimation", "10", "20", "8", kArgEnd), nullptr);  // no stream
  VXAnimation::useEmbeddedCoordinates = false;
  RObject* p = RObject::create("VXAnimation", "10", "20", "7", kArgEnd);
  VXAnimation::useEmbeddedCoordinates = true;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<VXAnimation*>(p)->x(), 10);
  std::string d;
  p->describe(d);
  EXPECT_EQ(d, "10 20 7");
  // A damaged resource gives no object.
  spec.damage.runTooLong = true;
  bytes = buildAseq(spec);
  EXPECT_EQ(RObject::create("VXAnimation", "10", "20", "7", kArgEnd), nullptr);
}

TEST_F(AnimationTest, ACopySharesTheResourceAndOutlivesItsSource) {
  VXAnimation* a = animation(stage, simpleAnimation(3, 6, 6, 40, {-2, -1}), 10, 10);
  a->setProperty("frameNotification", "1");
  auto* c = static_cast<VXAnimation*>(a->clone());
  EXPECT_EQ(c->resource(), a->resource());
  delete a;
  c->moveTo(100, 100);
  for (int i = 0; i < 4; ++i) advance(125);  // the copy's frame handler calls the copy, not the deleted source
  EXPECT_GT(stagePixel(102, 102), 39);
  EXPECT_EQ(c->resource().use_count(), 1);
}

TEST_F(AnimationTest, EditingKeepsEveryEndRecord) {
  VXAnimation* a = animation(stage, simpleAnimation(3, 6, 6, 40), 10, 10);
  EXPECT_EQ(a->recordCount(), 3);
  a->insertFrameValues(1, 0, 0, 0, 0);
  EXPECT_EQ(a->recordCount(), 4);
  EXPECT_TRUE(a->isModified());
  a->removeFrame(0);
  a->removeFrame(2);
  EXPECT_EQ(a->recordCount(), 2);
  a->setFrameValues(-1, 0, 0, 0, 2);  // the end record itself cannot be overwritten
  EXPECT_EQ(a->recordCount(), 2);
  a->setFrameValues(-1, 0, 0, 0, 1);  // an earlier end shortens the sequence
  EXPECT_EQ(a->recordCount(), 1);
  VXFrameRecord more[] = {{0, 0, 2, 0}, {0, 0, -1, 0}};
  EXPECT_EQ(a->addSequence(more), 2);
  a->removeSequence(0);
  a->removeSequence(0);  // the last sequence stays
  EXPECT_EQ(a->sequenceCount(), 1);
  a->attachSound(9, 1);
  EXPECT_EQ(a->frameRecord(0)->cel, -101);
  for (int i = 0; i < 4; ++i) advance(125);  // no sound hook: the cue is passed over
}

// Stages deeper than 8 bits: cels drawn once per cel and draw mode into
// canvases of the stage's depth, with the palette-cache entry or, without
// one, the stage's own palette.
class DeepStageTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    delete stage;
    host::headless::setScreenBitsPerPixel(32);
    gDirectDrawActive = true;
    makeStage(new VXBackground);
  }
  void TearDown() override {
    delete stage;
    stage = nullptr;
    gDirectDrawActive = false;
    host::headless::setScreenBitsPerPixel(8);
    AnimationTest::TearDown();
  }
  uint32_t deepPixel(int32_t x, int32_t y) {
    uint8_t* bits;
    int32_t pitch;
    if (!stage->offscreenCanvas()->lockBits(bits, pitch)) return 0;
    uint32_t v;
    std::memcpy(&v, bits + y * pitch + x * 4, 4);
    return v & 0xFFFFFF;
  }
  static VXColor grey(int k) { return VXColor::rgb(static_cast<uint8_t>(k), static_cast<uint8_t>(k), 7); }
};

TEST_F(DeepStageTest, CelCanvasesFollowTheDrawModeAndTheStagePaletteStandsInForAMissingEntry) {
  ASSERT_EQ(stage->offscreenCanvas()->depth(), 32);
  VXColor colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = grey(k);
  stage->setPalette(colours, false);
  AseqSpec spec = simpleAnimation(1, 4, 1, 0);
  spec.cels[0].raw = true;
  spec.cels[0].rawRuns = {1, 60, 0xFF, 61, 3};  // one pixel of 60, then three of 61
  VXAnimation* a = animation(stage, spec, 100, 100);
  EXPECT_EQ(a->paletteEntry(), nullptr);
  pump();
  EXPECT_EQ(deepPixel(100, 100), (60u << 16) | (60u << 8) | 7);
  EXPECT_EQ(deepPixel(103, 100), (61u << 16) | (61u << 8) | 7);
  a->setDrawDirection(VXDrawMode::kMirrorX);
  pump();
  EXPECT_EQ(deepPixel(100, 100), (61u << 16) | (61u << 8) | 7);
  EXPECT_EQ(deepPixel(103, 100), (60u << 16) | (60u << 8) | 7);
}

TEST_F(DeepStageTest, LoadingAPalettePerSceneKeepsOneEntry) {
  uint8_t rgb[256][3] = {};
  std::vector<uint8_t> data = buildPalette(rgb);
  VXColor out[256];
  for (int scene = 0; scene < 6; ++scene) ASSERT_TRUE(VXAnimation::loadPalette(new MemStream(data), out));
  EXPECT_EQ(VXPaletteCache::entryCount(), 1);
  VXAnimation* a = animation(stage, simpleAnimation(1, 4, 4, 9), 10, 10);
  EXPECT_EQ(a->paletteEntry(), VXPaletteCache::current());
  ASSERT_TRUE(VXAnimation::loadPalette(new MemStream(data), out));
  EXPECT_EQ(VXPaletteCache::entryCount(), 2);  // the animation still holds the previous one
  delete a;
  EXPECT_EQ(VXPaletteCache::entryCount(), 1);
  data.resize(kPaletteDataSize - 1);
  EXPECT_FALSE(VXAnimation::loadPalette(new MemStream(data), out));  // short data fail the load
  EXPECT_EQ(VXPaletteCache::entryCount(), 1);
}

TEST_F(AnimationTest, PicturesComeFromTheCelAtTheStartOfTheCelData) {
  // Two sequences: the picture is the cel at offset 0 of the cel data, not
  // whatever follows the first sequence's records.
  AseqSpec spec = simpleAnimation(1, 20, 10, 0);
  spec.cels[0] = AseqCel::framed(20, 10, 33, 0, 0);
  spec.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
  auto* holder = new VXPictureHolder(672, 512, 8);
  ASSERT_TRUE(holder->loadFromStream(*std::make_unique<MemStream>(buildAseq(spec))));
  stage->setBackground(holder);
  pump();
  EXPECT_EQ(stagePixel(19, 9), 33);
  EXPECT_EQ(stagePixel(20, 9), 255);  // the rest of the fresh picture is white
  spec.damage.offsetPastEnd = true;
  EXPECT_FALSE(holder->loadFromStream(*std::make_unique<MemStream>(buildAseq(spec))));
}

TEST_F(AnimationTest, StampPaintsIntoThePictureAndUnstampGivesItBack) {
  auto* holder = new VXPictureHolder(672, 512, 8);
  holder->canvas()->fillBackground(VXColor::paletteIndex(7));
  stage->setBackground(holder);
  VXAnimation* a = animation(stage, simpleAnimation(1, 6, 6, 44), 100, 100);
  pump();
  a->stamp();
  pump();
  EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(a->state(), kAnimStopped);
  EXPECT_EQ(stagePixel(102, 102), 44);  // now part of the picture
  EXPECT_EQ(holder->savedCount(), 1);
  a->unstamp();
  a->hide();
  pump();
  EXPECT_EQ(stagePixel(102, 102), 7);
  EXPECT_EQ(holder->savedCount(), 0);
}

TEST_F(AnimationTest, AWatermarkRemapsWhatLiesUnderItsPixels) {
  VXColor colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = VXColor::rgb(static_cast<uint8_t>(k), static_cast<uint8_t>(k), static_cast<uint8_t>(k));
  colours[20] = VXColor::rgb(200, 0, 0);
  stage->setPalette(colours, false);
  auto* under = new Box(stage, VXRect(100, 100, 110, 110), 0, 20, "under");
  VXAnimation* a = animation(stage, simpleAnimation(1, 10, 10, 60), 100, 100);
  VXWatermarkEntry grey{60, 0.0, -1.0, 0.0};  // saturation away: a grey of the same value
  a->makeWatermark(1, &grey);
  EXPECT_EQ(a->z(), 32764);
  a->invalidate();
  pump();
  EXPECT_EQ(stagePixel(105, 105), 200);  // the grey entry of value 200
  EXPECT_EQ(stagePixel(100, 100), 20);   // the transparent border leaves it red
  (void)under;
}

TEST_F(AnimationTest, ACorralLargerThanTheCanvasStillClipsToTheCanvas) {
  VXAnimation* a = animation(stage, simpleAnimation(1, 40, 40, 70), 650, 490);
  a->corral = VXRect(-1000, -1000, 3000, 3000);
  a->invalidate();
  pump();
  EXPECT_EQ(stagePixel(671, 511), 70);
}

// The loop as the SDL backend runs it: after each pass it sleeps as long as
// that pass asked (at least a millisecond). The frames still come on the
// beats, and the loop wakes about twice a beat (the beat, then the rest of
// its drawing) instead of every millisecond.
TEST_F(AnimationTest, FramesComeOnTheBeatsWhenTheLoopSleepsBetweenThem) {
  VXAnimation* a = animation(stage, simpleAnimation(40, 4, 4, 100, {-2, -1}), 10, 10);
  Box still(stage, VXRect(300, 300, 320, 320), 5, 9);
  pump();
  std::vector<uint64_t> changes;
  int32_t shown = a->frameNumber();
  int wakes = 0;
  while (host::nowMs() < 2000) {
    host::headless::advanceMs(std::max<uint32_t>(host::headless::lastIdleWaitMs(), 1));
    app->runPass();
    ++wakes;
    if (a->frameNumber() != shown) {
      shown = a->frameNumber();
      changes.push_back(host::nowMs());
    }
  }
  EXPECT_EQ(changes, (std::vector<uint64_t>{1125, 1250, 1375, 1500, 1625, 1750, 1875, 2000}));
  EXPECT_LE(wakes, 24);
  // Without an animation nothing on the stage is timed: the longest sleep.
  delete a;
  pump();
  pump();
  EXPECT_EQ(host::headless::lastIdleWaitMs(), static_cast<uint32_t>(VXApp::kMaxIdleWaitMs));
}
