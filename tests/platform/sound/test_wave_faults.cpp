// The wave mixer where a naive reading goes wrong: finishing at the real
// end, trusted header sizes, endless empty sounds, long durations, clock
// gaps, failed reads, early pauses, deletion from handlers, other rates and
// waits that must end.
#include <gtest/gtest.h>

#include "host/audio.h"
#include "host/clock.h"
#include "sound_test_util.h"

namespace {

using namespace soundtest;
using Log = std::vector<std::string>;

// Each pass is padded to a whole buffer of 1024 samples, so three passes of 300 samples give 3072
// bytes of output, 900 of which hold the value 200.
TEST_F(SoundTest, ARepeatedSoundFinishesOnceAfterItsLastPass) {
  Bytes data = riff(22050, constantSamples(300, 200));
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  size_t playedAtFinish = 0;
  // Takes down how much had been played at the moment of the call, then passes the call on to the
  // recorder so that the log still gets its entry.
  struct Probe {
    size_t* at;
    Recorder* r;
    int32_t finished() {
      *at = host::headless::audioPlayed().size();
      return r->finished();
    }
  } probe{&playedAtFinish, &r};
  VXMemberFunctor<Probe> f(&probe, &Probe::finished);
  // Set after attach, so that the probe takes the place of the recorder's own finished handler;
  // were both called, the log would show two entries.
  s.setFinishedHandler(&f);
  s.setRepeatCount(3);
  ASSERT_TRUE(s.play(true));
  run(1000);
  EXPECT_EQ(log, (Log{"s started", "s finished"}));
  EXPECT_EQ(countOf(200), 900u);
  EXPECT_EQ(playedAtFinish, 3 * kUnit);  // not after the first pass
  EXPECT_EQ(s.playsDone(), 3);
}

TEST_F(SoundTest, HeaderSizesAreCheckedAgainstTheBytesPresent) {
  qvtools::RiffSpec claim{22050, constantSamples(100, 200)};
  claim.damage.dataClaim = 50000;
  qvtools::RiffSpec huge{22050, constantSamples(100, 200)};
  huge.damage.hugeChunkSize = true;
  qvtools::SoundHeaderSpec count{1, 22050, 0, constantSamples(100, 200), 1 << 30};
  struct Case {
    const char* name;
    Bytes bytes;
    size_t samples;
  };
  const Case cases[] = {
      {"data chunk claims more than present", qvtools::buildRiffWave(claim), 100},
      {"chunk size near 2^32", qvtools::buildRiffWave(huge), 0},
      {"sample count claims more than present", qvtools::buildSoundHeaderWave(count), 100},
      {"not a sound at all", Bytes(300, 0x41), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::headless::audioReset();
    log.clear();
    VXWaveSound s(c.bytes.data(), c.bytes.size(), true);
    Recorder r{&log, "s"};
    r.attach(&s);
    EXPECT_EQ(s.dataSize(), int64_t(c.samples));
    // Playing succeeds even for a case without samples: it yields one padded buffer and both
    // notifications, so a caller waiting for the finish is not left hanging.
    ASSERT_TRUE(s.play(true));
    run(300);
    EXPECT_EQ(countOf(200), c.samples);
    EXPECT_EQ(played().size(), kUnit);  // one pass, padded
    EXPECT_EQ(log, (Log{"s started", "s finished"}));
  }
}

TEST_F(SoundTest, AnEmptyEndlessSoundPlaysOneEmptyPass) {
  Bytes junk(64, 0x41);
  VXWaveSound s(junk.data(), junk.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  // An empty pass uses up no data, so an endless count has to be cut off after the first pass, or
  // the sound would go on producing silence and hold the device open.
  s.setRepeatCount(-1);
  ASSERT_TRUE(s.play(true));
  run(500);
  EXPECT_EQ(log, (Log{"s started", "s finished"}));
  EXPECT_EQ(s.playsDone(), 1);
  EXPECT_FALSE(host::audio::isOpen());
}

TEST_F(SoundTest, DurationOfLongSoundsIsNotTruncatedTo32Bits) {
  // The product 3000000 * 1000 is larger than a signed 32-bit integer can hold (2147483647), so
  // the multiplication has to be done in 64 bits.
  Bytes data = riff(11025, constantSamples(3000000, 128));
  VXWaveSound s(data.data(), data.size(), false);
  EXPECT_EQ(s.durationMs(), 272108);  // 3000000 * 1000 / 11025
  Bytes junk(10, 0);
  VXWaveSound none(junk.data(), junk.size(), false);
  EXPECT_EQ(none.durationMs(), 0);
}

struct GapListener {
  std::vector<int64_t> heard;
  int32_t on(VXWord ms) {
    // Casting by way of intptr_t keeps the sign of a pointer-sized word, so a negative gap would
    // be recorded as negative and not as a huge positive number.
    heard.push_back(static_cast<int64_t>(static_cast<intptr_t>(ms)));
    return 0;
  }
};

TEST_F(SoundTest, OutputGapsReachClockListenersButNeverNegativeOnes) {
  GapListener l;
  VXMemberFunctor<GapListener> f(&l, &GapListener::on, 0);
  VXSound::addClockListener(&f);
  Bytes data = riff(22050, constantSamples(40 * kUnit, 200));
  {
    VXWaveSound s(data.data(), data.size(), true);
    ASSERT_TRUE(s.play(true));            // fills 16 buffers at 0 ms
    host::headless::audioConsume(16 * kUnit);  // all played at once: the clock has not moved
    VXWaveSound::pump();
    EXPECT_TRUE(l.heard.empty());         // 0 - 46 - 0 would move the stage clock back
  }
  {
    VXWaveSound s(data.data(), data.size(), true);
    ASSERT_TRUE(s.play(true));
    host::headless::advanceMs(2000);      // the device runs dry long before
    VXWaveSound::pump();
    EXPECT_EQ(l.heard, (std::vector<int64_t>{1954}));  // 2000 ms less the 46 ms of the last buffer
  }
  // The listener list belongs to the class, while f and l live on this test's stack, so the entry
  // must go before they do.
  VXSound::removeClockListener(&f);
}

TEST_F(SoundTest, AFailedStreamingReadEndsTheData) {
  Bytes samples = rampSamples(40 * kUnit, 1);
  // failAt counts from the start of the file, so it includes the 44 header bytes; expect is the
  // number of samples before it, and units the buffers played in total. With 20 * 1024 + 100
  // samples a pass takes 21 buffers, and 5000 samples take 5. The last case has one buffer, since
  // an empty sound is not repeated.
  struct Case { const char* name; int64_t failAt; size_t expect, units; };
  const Case cases[] = {
      {"after the head", 44 + 20 * kUnit + 100, 20 * kUnit + 100, 2 * 21},
      {"inside the head", 44 + 5000, 5000, 2 * 5},
      {"at the data start", 44, 0, 1},  // nothing to play: one empty pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::headless::audioReset();
    log.clear();
    VXWaveSound s(std::make_unique<WindowedSource>(riff(22050, samples), c.failAt), true);
    Recorder r{&log, "s"};
    r.attach(&s);
    // The second pass shows that the shortened length holds from then on: it must end at the same
    // sample as the first.
    s.setRepeatCount(2);
    ASSERT_TRUE(s.play(true));
    run(4000);
    EXPECT_EQ(log, (Log{"s started", "s finished"}));
    Bytes part(samples.begin(), samples.begin() + static_cast<long>(c.expect));
    EXPECT_EQ(playedRange(0, c.expect), part);
    EXPECT_EQ(played().size(), c.units * kUnit);  // both passes end where the data did
  }
}

TEST_F(SoundTest, PauseBeforeTheFirstBufferPlayedResumesFromTheFirstSample) {
  Bytes samples = rampSamples(3 * kUnit + 10, 9);
  Bytes data = riff(22050, samples);
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  ASSERT_TRUE(s.play(true));
  // Buffers have been filled by now but none has been played, so the position to go back to is
  // sample 0, not the end of what was queued.
  s.pause();
  run(100);
  s.resume();
  run(500);
  EXPECT_EQ(playedRange(0, samples.size()), samples);
  EXPECT_EQ(played().size(), 4 * kUnit);
  // The started entry comes after the resume, because it is sent when the first samples reach the
  // device and not by play itself.
  EXPECT_EQ(log, (Log{"s paused", "s resumed", "s started", "s finished"}));
}

TEST_F(SoundTest, DestroyingAPlayingSoundTakesItOutOfEveryBuffer) {
  Bytes a = riff(22050, constantSamples(20 * kUnit, 150)), b = riff(22050, constantSamples(10 * kUnit, 140));
  VXWaveSound sa(a.data(), a.size(), true);
  auto* sb = new VXWaveSound(b.data(), b.size(), true);
  ASSERT_TRUE(sa.play(true));
  ASSERT_TRUE(sb->play(true));
  // Until now b is mixed into buffers that are still waiting; they must be mixed again from a
  // alone, or the sum of the two, 162, would be heard.
  delete sb;  // its buffers point into memory it no longer owns
  run(1500);
  EXPECT_EQ(played(), constantSamples(20 * kUnit, 150));
  EXPECT_EQ(VXWaveSound::count(), 1);
  auto* alone = new VXWaveSound(b.data(), b.size(), true);
  ASSERT_TRUE(alone->play(true));
  delete alone;
  EXPECT_FALSE(host::audio::isOpen());
}

TEST_F(SoundTest, DeletingASoundInsideItsHandlersIsSafe) {
  enum Who { Self, Other };
  enum When { OnStart, OnFinish };
  struct Case { const char* name; Who who; When when; };
  const Case cases[] = {{"itself when started", Self, OnStart},
                        {"itself when finished", Self, OnFinish},
                        {"another when started", Other, OnStart},
                        {"another when finished", Other, OnFinish}};
  Bytes a = riff(22050, constantSamples(2 * kUnit, 150)), b = riff(22050, constantSamples(3 * kUnit, 140));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::headless::audioReset();
    log.clear();
    VXWaveSound* sa = new VXWaveSound(a.data(), a.size(), true);
    VXWaveSound* sb = new VXWaveSound(b.data(), b.size(), true);
    Recorder ra{&log, "a"}, rb{&log, "b"};
    ra.attach(sa);
    rb.attach(sb);
    // The victim is named by the address of the local pointer, so that it can be cleared when the
    // sound is deleted. The two deletes after the run rely on this, as deleting a null pointer
    // does nothing.
    VXWaveSound** watch = c.who == Self ? &sa : &sb;
    (c.when == OnStart ? ra.victimOnStart : ra.victimOnFinish) = watch;
    ASSERT_TRUE(sa->play(true));
    ASSERT_TRUE(sb->play(true));
    run(1000);
    EXPECT_EQ(*watch, nullptr);
    delete sa;
    delete sb;
    EXPECT_EQ(VXWaveSound::count(), 0);
  }
}

TEST_F(SoundTest, ASoundAtAnotherRateThanTheDeviceIsResampled) {
  Bytes quiet = riff(22050, constantSamples(40 * kUnit, 128)), low = riff(11025, constantSamples(1000, 200));
  VXWaveSound carrier(quiet.data(), quiet.size(), true);
  VXWaveSound s(low.data(), low.size(), true);
  ASSERT_TRUE(carrier.play(true));
  ASSERT_TRUE(s.play(true));
  run(3000);
  EXPECT_EQ(countOf(200), 2000u);  // twice the samples at twice the rate: the same 90 ms
  EXPECT_EQ(host::headless::audioOpenedRates(), (std::vector<uint32_t>{22050}));
  EXPECT_EQ(s.durationMs(), 90);

  host::headless::audioReset();
  ASSERT_TRUE(s.play(true));  // alone: the device opens at the sound's own rate
  run(500);
  EXPECT_EQ(host::headless::audioOpenedRates(), (std::vector<uint32_t>{11025}));
  EXPECT_EQ(countOf(200), 1000u);
}

TEST_F(SoundTest, APausedSoundFollowsTheDeviceToANewRate) {
  // On a device running at 11025 Hz the 4000 samples of a shrink to 2000, while the 500 of b need
  // no conversion.
  Bytes a = riff(22050, constantSamples(4000, 200)), b = riff(11025, constantSamples(500, 100));
  VXWaveSound sa(a.data(), a.size(), true);
  VXWaveSound sb(b.data(), b.size(), true);
  ASSERT_TRUE(sa.play(true));
  sa.pause();
  VXWaveSound::closeDevice();
  ASSERT_TRUE(sb.play(true));  // the device opens again, at b's rate
  run(500);
  EXPECT_EQ(countOf(100), 500u);
  EXPECT_EQ(host::audio::rate(), 11025u);  // still open: a is paused
  sa.resume();
  run(1000);
  EXPECT_EQ(countOf(200), 2000u);  // a at half its rate, from its first sample
  EXPECT_FALSE(host::audio::isOpen());
}

TEST_F(SoundTest, PlayAndWaitReturnsAtOnceForEndlessSoundsAndIsBounded) {
  Bytes data = riff(22050, constantSamples(22050, 200));  // one second
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);

  s.setRepeatCount(-1);
  uint64_t t0 = host::nowMs();
  // An endless sound would never let a waiting call return, so the clock must not move here at
  // all.
  ASSERT_TRUE(s.play(false));
  EXPECT_EQ(host::nowMs(), t0);
  s.stop();

  log.clear();
  s.setRepeatCount(1);
  t0 = host::nowMs();
  ASSERT_TRUE(s.play(false));
  EXPECT_EQ(log, (Log{"s started", "s finished"}));
  // The sound takes 22 buffers, 22528 bytes or about 1022 ms, because the last one is padded; the
  // upper limit leaves room for that.
  EXPECT_GE(host::nowMs() - t0, 1000u);
  EXPECT_LT(host::nowMs() - t0, 1200u);

  log.clear();
  host::headless::setAudioConsumption(0, 1);  // the device stops consuming
  t0 = host::nowMs();
  ASSERT_TRUE(s.play(false));
  uint64_t waited = host::nowMs() - t0;
  EXPECT_GE(waited, 1000u);
  EXPECT_LE(waited, 1000u + 743u + 1000u + 10u);  // duration + the ring + the margin
  // Giving up the wait does not end the sound, so there is no finished entry yet and the test has
  // to stop it.
  EXPECT_EQ(log, (Log{"s started"}));
  s.stop();
}

}  // namespace
