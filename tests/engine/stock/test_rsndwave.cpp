// The waveform sound object on the headless stage and clock: the wave area,
// the window of samples, redraws on even ticks, pausing, the guarded cases,
// the idle playlist in order, and the end of a sound.
#include <gtest/gtest.h>

#include "engine/stock/RSndWave.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "engine/script/member_table.h"
#include "memory_stream.h"
#include "platform/core/VXSystem.h"
#include "platform/sound/VXWaveSound.h"
#include "stock_stage_fixture.h"
#include "tools/fixtures/WaveBuilder.h"

namespace {

using Lines = std::vector<std::string>;

// Rate and length of the next sound to be loaded, by default one second. A test must change them
// before the start, and SetUp restores them.
uint32_t gRate = 11025;
size_t gSamples = 11025;
std::vector<std::pair<int32_t, uint64_t>> gStarts;  // sound id and tick

// Every start loads its sound here, so gStarts doubles as the record of what played and when. The
// samples are a sawtooth: i * 7 wraps at 256, so sample 37 is 3.
VXIStream* loadSound(int32_t id, const char*) {
  gStarts.emplace_back(id, ticks());
  std::vector<uint8_t> samples(gSamples);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  return new MemoryStream(qvtools::buildRiff({qvtools::fmtChunk(gRate), qvtools::dataChunk(samples)}));
}

class SndWaveTest : public StockStageTest {
 protected:
  void SetUp() override {
    StockStageTest::SetUp();
    host::headless::audioReset();
    gStarts.clear();
    gRate = 11025;
    gSamples = 11025;
    RSndWave::soundLoaderHook = loadSound;
  }
  void TearDown() override {
    StockStageTest::TearDown();
    RSndWave::soundLoaderHook = nullptr;
  }
  // The clock at the start of a tick.
  static void atTick(uint64_t t) { host::headless::setNowMs((t * 100 + 5) / 6); }
};

TEST_F(SndWaveTest, WindowAndScaleOfAStartedSound) {
  RSndWave w(100, 100, 200, 60);
  // The area is inset by the border width of 2 on the left, top and bottom but by twice that on
  // the right: 300 - 4 = 296. With a border of 4 the right edge becomes 292.
  EXPECT_EQ(w.waveArea(), VXRect(102, 102, 296, 158));
  EXPECT_EQ(w.waveHeight(), 56);
  w.startSound(5, "VOC");
  ASSERT_TRUE(w.isShowingWave());
  EXPECT_EQ(w.windowLength(), 274);
  // Samples per pixel in hundredths: 274 samples over an area 194 pixels wide are 1.41 for each
  // pixel.
  EXPECT_EQ(w.sampleStep(), 141);
  EXPECT_EQ(w.hScale(), 100);
  w.setBorderLineWidth(4);
  EXPECT_EQ(w.waveArea(), VXRect(104, 104, 292, 156));
  w.stop();
  EXPECT_FALSE(w.isShowingWave());
  EXPECT_EQ(w.player(), nullptr);
}

TEST_F(SndWaveTest, GuardedCasesDrawTheFlatLine) {
  // 50 / 60 leaves no whole sample for a tick.
  gRate = 50;  // below 60 samples a second: no window
  RSndWave slow(100, 100, 200, 60);
  slow.startSound(1, "VOC");
  EXPECT_FALSE(slow.isShowingWave());
  gRate = 11025;
  // With a border of 2 the area would run from 302 to 302, leaving no pixel to spread the samples
  // over.
  RSndWave narrow(300, 100, 6, 60);  // no wider than three border widths
  narrow.startSound(2, "VOC");
  EXPECT_FALSE(narrow.isShowingWave());
  EXPECT_NE(narrow.player(), nullptr);  // the sound still plays
  passes(3, 100);
  RSndWave::soundLoaderHook = nullptr;
  RSndWave none(100, 300, 200, 60);
  none.startSound(3, "VOC");
  EXPECT_EQ(none.player(), nullptr);
  passes(2, 100);
}

TEST_F(SndWaveTest, RedrawnOnEvenTicksOnlyAndPausingFreezes) {
  // Tick 1000 falls at 16666.67 ms. atTick rounds up to 16667, since 16666 would still belong to
  // tick 999.
  atTick(1000);
  RSndWave w(100, 100, 200, 60);
  w.startSound(5, "VOC");
  // Clears the mark left by the start, so a later 2 can only come from tick().
  w.markDirty(0);
  atTick(1001);
  w.tick();
  EXPECT_EQ(w.playPosition(), 183);  // one tick at 11025 Hz
  EXPECT_EQ(w.dirtyKind(0), 0);  // odd tick: moved, not redrawn
  atTick(1002);
  w.tick();
  EXPECT_EQ(w.playPosition(), 366);
  EXPECT_EQ(w.dirtyKind(0), 2);
  // Eight ticks go by while paused. The position stays at 366 and must not jump when the pause
  // ends.
  w.setPaused(1);
  atTick(1010);
  w.tick();
  EXPECT_EQ(w.playPosition(), 366);
  w.setPaused(0);  // the paused time is not counted
  w.tick();
  EXPECT_EQ(w.playPosition(), 366);
  // Each step drops its fraction: two single ticks add 183 each and make 366, while two ticks
  // taken together add 367 of 367.5.
  atTick(1012);
  w.tick();
  EXPECT_EQ(w.playPosition(), 733);  // two ticks at once add 367
}

TEST_F(SndWaveTest, IdlePlaylistPlaysInTurn) {
  atTick(600);
  // The first number is the rest in seconds, the others are the sounds. After 300 the list goes on
  // to 301 and then starts over.
  run("w=RSndWave 100 100 200 60\nplay w idle 5 300 301", 20);
  for (int i = 0; i < 250; ++i) passes(1, 100);  // 25 seconds
  ASSERT_GE(gStarts.size(), 3u);
  EXPECT_EQ(gStarts[0].first, 300);
  EXPECT_EQ(gStarts[1].first, 301);
  EXPECT_EQ(gStarts[2].first, 300);
  // Five seconds of rest are 300 ticks from tick 600. A pass of 100 ms is 6 ticks, so the
  // tolerance of 12 allows for two passes.
  EXPECT_NEAR(static_cast<double>(gStarts[0].second), 600 + 300, 12);
  // One second of sound, then five seconds of rest.
  EXPECT_NEAR(static_cast<double>(gStarts[1].second - gStarts[0].second), 360, 12);
  EXPECT_NEAR(static_cast<double>(gStarts[2].second - gStarts[1].second), 360, 12);
}

TEST_F(SndWaveTest, FinishedReachesTheScriptAndTheCallback) {
  // About 45 ms of sound, set before the script starts it, so that the end comes quickly.
  gSamples = 500;
  // The lambda captures nothing, so its counter has to be static. It is zeroed separately because
  // a static keeps its value when the test is repeated in one process.
  static int callbacks = 0;
  callbacks = 0;
  VXStaticFunctor count([](VXWord) -> int32_t { return ++callbacks; });
  run("procedure done\n[\nsay over\n]\nw=RSndWave 100 100 200 60\nset w finished done\nplay w start 7 VOC", 40);
  auto* w = static_cast<RSndWave*>(object("w"));
  ASSERT_NE(w, nullptr);
  w->finishedCallback.set(&count);
  // Plays out far more than the 500 samples, so the sound has ended by the time the passes run.
  host::headless::audioConsume(1 << 16);
  passes(20, 20);
  EXPECT_EQ(lines, (Lines{"over"}));
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(w->isShowingWave());
}

TEST_F(SndWaveTest, DestroyedByItsOwnFinishedHandlerSkipsTheCallback) {
  gSamples = 500;
  static int callbacks = 0;
  callbacks = 0;
  VXStaticFunctor count([](VXWord) -> int32_t { return ++callbacks; });
  // The handler's "w=" drops the object while it is still announcing its own end.
  run("procedure done\n[\nw=\nsay gone\n]\nw=RSndWave 100 100 200 60\nset w finished done\nplay w start 7 VOC", 40);
  auto* w = static_cast<RSndWave*>(object("w"));
  ASSERT_NE(w, nullptr);
  w->finishedCallback.set(&count);
  host::headless::audioConsume(1 << 16);
  // From here on w points to a destroyed object, so the checks use only the script output and
  // static state. notifying must be null again, or it would still name the dead object.
  passes(20, 20);
  EXPECT_EQ(lines, (Lines{"gone"}));
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(RSndWave::notifying, nullptr);
}

// Every member, set and read from a script; the write-only colours are read
// from the object.
TEST_F(SndWaveTest, EveryMemberFromAScript) {
  using namespace membertable;
  // The rows share one object. The pauseFlag row ends by clearing the flag, since later rows start
  // sounds, and idle comes after stop so that its list begins from silence.
  const std::vector<Row> rows = {
      {"backgroundcolor", kMemberProperty, kWriteOnly, "set $ backgroundcolor 9\nget $ backgroundcolor v\nsay v", "undefined"},
      {"bordercolor", kMemberProperty, kWriteOnly, "set $ bordercolor 10", ""},
      {"borderLineWidth", kMemberProperty, kReadWrite, "set $ borderLineWidth 4\nget $ borderLineWidth v\nsay v", "4"},
      {"hScale", kMemberProperty, kReadWrite, "set $ hScale 150\nget $ hScale v\nsay v", "150"},
      {"pauseFlag", kMemberProperty, kReadWrite, "set $ pauseFlag 1\nget $ pauseFlag v\nsay v\nset $ pauseFlag 0", "1"},
      {"wavecolor", kMemberProperty, kWriteOnly, "set $ wavecolor 11", ""},
      {"waveLineWidth", kMemberProperty, kReadWrite, "set $ waveLineWidth 3\nget $ waveLineWidth v\nsay v", "3"},
      {"start", kMemberMethod, kNone, "play $ start 5 VOC", ""},
      {"stop", kMemberMethod, kNone, "play $ stop", ""},
      {"idle", kMemberMethod, kNone, "play $ idle 1 300", ""},
      {"finished", kMemberEvent, kNone, "set $ finished onfinished", ""},
  };
  atTick(600);
  run("w=RSndWave 100 100 200 60\n" + scriptOf("w", rows), 100);
  auto* w = static_cast<RSndWave*>(object("w"));
  ASSERT_NE(w, nullptr);
  expectRecords(w, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(w->backgroundColor.index, 9);
  EXPECT_EQ(w->borderColor.index, 10);
  EXPECT_EQ(w->waveColor.index, 11);
  EXPECT_EQ(w->waveArea(), VXRect(104, 104, 292, 156));  // the wider border
  // Only the start row has loaded a sound so far. The idle list is still in its one second of
  // rest, which the 3 seconds of passes below get past.
  ASSERT_EQ(gStarts.size(), 1u);
  EXPECT_EQ(gStarts[0].first, 5);
  EXPECT_EQ(w->player(), nullptr);  // stopped
  passes(30, 100);  // the idle list starts its first sound after a second
  ASSERT_GE(gStarts.size(), 2u);
  EXPECT_EQ(gStarts[1].first, 300);
  fireEvents(w, rows, [&] { passes(2); }, lines);
}

}  // namespace
