// The wave mixer on the headless device: what reaches the output, byte for
// byte, and the notifications in their order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "host/audio.h"
#include "memory_stream.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/sound/VXWaveMixer.h"
#include "sound_test_util.h"

namespace {

using namespace soundtest;

Bytes concat(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

TEST_F(SoundTest, OneSoundOf1500BytesFillsOneFullBufferThenPadsTheNext) {
  Bytes data = riff(22050, constantSamples(1500, 200));
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  ASSERT_TRUE(s.play(true));
  run(200);
  ASSERT_EQ(played().size(), 2 * kUnit);
  EXPECT_EQ(playedRange(0, 1500), constantSamples(1500, 200));
  // The value 128 is the middle of unsigned 8-bit samples, which is silence; 2048 - 1500 leaves
  // 548 bytes of it.
  EXPECT_EQ(playedRange(1500, 548), constantSamples(548, 128));
  EXPECT_EQ(log, (std::vector<std::string>{"s started", "s finished"}));
  EXPECT_FALSE(host::audio::isOpen());  // nothing plays, nothing keeps it open
}

TEST_F(SoundTest, NotificationOrderAndPauseResumesAtTheUnitThatWasPlaying) {
  Bytes samples = rampSamples(10 * kUnit);
  Bytes data = riff(22050, samples);
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  ASSERT_TRUE(s.play(true));
  host::headless::audioConsume(2 * kUnit + 512);  // half way through the third unit
  // Pumping lets the mixer take note of what the device has consumed. The position counts whole
  // units only, so 2560 consumed bytes read as 2048.
  VXWaveSound::pump();
  EXPECT_EQ(s.bytesPlayed(), int64_t{2 * kUnit});
  s.pause();
  s.pause();  // a second pause does nothing
  run(100);
  EXPECT_EQ(played().size(), 2 * kUnit + 512);
  s.resume();
  run(1000);
  // The unit that was cut off is played again from its start, so its first 512 samples are heard
  // twice and the output is 512 bytes longer than the sound.
  Bytes expected = concat(Bytes(samples.begin(), samples.begin() + 2 * kUnit + 512),
                          Bytes(samples.begin() + 2 * kUnit, samples.end()));
  EXPECT_EQ(played(), expected);
  EXPECT_EQ(log, (std::vector<std::string>{"s started", "s paused", "s resumed", "s finished"}));
}

TEST_F(SoundTest, EndlessRepeatLoopsUntilStop) {
  Bytes data = riff(22050, constantSamples(300, 200));
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  s.setRepeatCount(-1);
  ASSERT_TRUE(s.play(true));
  run(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"s started"}));
  EXPECT_GT(s.playsDone(), 10);
  // Each pass is one unit: the 300 samples, then silence.
  EXPECT_EQ(playedRange(3 * kUnit, kUnit), concat(constantSamples(300, 200), constantSamples(724, 128)));
  // The finished entry must come from stop itself, as nothing pumps or advances the clock before
  // the check.
  s.stop();
  EXPECT_EQ(log, (std::vector<std::string>{"s started", "s finished"}));
}

TEST_F(SoundTest, RepeatCountIgnoresZeroAndBelowMinusOne) {
  Bytes data = riff(22050, constantSamples(10, 200));
  VXWaveSound s(data.data(), data.size(), false);
  s.setRepeatCount(3);
  // Refused values leave the previous count standing instead of being clamped, so 3 is still there
  // after both calls.
  s.setRepeatCount(0);
  s.setRepeatCount(-2);
  EXPECT_EQ(s.repeatCount(), 3);
  s.setRepeatCount(-1);
  EXPECT_EQ(s.repeatCount(), -1);
  s.notifyStarted();  // no handler: nothing happens
}

// Plays a long sound `a`, lets the device take `consumed` bytes, then plays `b`.
struct TwoSounds {
  Bytes aData, bData;
  VXWaveSound* a = nullptr;
  VXWaveSound* b = nullptr;
  TwoSounds(uint8_t av, size_t aUnits, uint8_t bv, size_t bUnits)
      : aData(qvtools::buildRiffWave({22050, constantSamples(aUnits * kUnit, av)})),
        bData(qvtools::buildRiffWave({22050, constantSamples(bUnits * kUnit, bv)})) {
    a = new VXWaveSound(aData.data(), aData.size(), true);
    b = new VXWaveSound(bData.data(), bData.size(), true);
  }
  // The sounds go in the destructor body, before the two vectors are destroyed, so the bytes each
  // sound was given outlive it.
  ~TwoSounds() {
    delete a;
    delete b;
  }
};

TEST_F(SoundTest, ASecondSoundStartsFourBuffersAfterTheOldestUnplayedOne) {
  // A buffer counts as taken as soon as one byte of it is consumed. After 1 byte the first
  // untouched buffer is 1, and 1 + 4 = 5; after exactly 1024 bytes it is still 1; after 1025 it is
  // 2, which gives 6.
  struct Case { size_t consumed; size_t firstMixed; };
  for (Case c : {Case{0, 4}, Case{1, 5}, Case{kUnit, 5}, Case{kUnit + 1, 6}}) {
    SCOPED_TRACE(testing::Message() << "consumed " << c.consumed);
    host::headless::audioReset();
    TwoSounds t(150, 20, 140, 4);
    ASSERT_TRUE(t.a->play(true));
    host::headless::audioConsume(c.consumed);
    // Nothing pumps between the consumption and this call, so play has to look at the device's
    // progress itself.
    ASSERT_TRUE(t.b->play(true));
    run(1500);
    ASSERT_EQ(played().size(), 20 * kUnit);
    size_t at = c.firstMixed * kUnit;
    EXPECT_EQ(played()[at - 1], 150);
    // Samples are mixed as distances from 128: 22 for a and 12 for b give 128 + 34 = 162.
    EXPECT_EQ(playedRange(at, 4 * kUnit), constantSamples(4 * kUnit, 162));
    EXPECT_EQ(played()[at + 4 * kUnit], 150);
  }
}

TEST_F(SoundTest, MixingArithmeticInQueuedBuffersAndInFreshOnes) {
  struct Case { uint8_t a, b, out; };
  // As distances from 128, 127 + 127 would give 382 and is cut to 255; -128 - 128 would give -128
  // and is cut to 0; 72 - 28 gives 172.
  for (Case c : {Case{255, 255, 255}, Case{0, 0, 0}, Case{200, 100, 172}}) {
    SCOPED_TRACE(testing::Message() << int(c.a) << " + " << int(c.b));
    host::headless::audioReset();
    TwoSounds t(c.a, 30, c.b, 30);
    ASSERT_TRUE(t.a->play(true));
    ASSERT_TRUE(t.b->play(true));
    run(2000);
    ASSERT_GE(played().size(), 30 * kUnit);
    // b joins at unit 4 while a already fills units 0 to 15, so unit 5 is an existing buffer that
    // gets b added, and unit 20 is filled later with both. The two ways must agree, also where the
    // sum is cut.
    EXPECT_EQ(played()[5 * kUnit], c.out);   // added into a queued buffer
    EXPECT_EQ(played()[20 * kUnit], c.out);  // accumulated in a new buffer
  }
}

TEST_F(SoundTest, StoppingOneOfTwoSoundsLeavesAMixWithoutIt) {
  {
    TwoSounds t(150, 20, 140, 8);
    Recorder rb{&log, "b"};
    rb.attach(t.b);
    ASSERT_TRUE(t.a->play(true));
    ASSERT_TRUE(t.b->play(true));
    // So far b is only in buffers that are still waiting, and these must be mixed again from a
    // alone. As b was never reported as started, it gets no finished entry either.
    t.b->stop();
    run(1500);
    EXPECT_EQ(played(), constantSamples(20 * kUnit, 150));
    EXPECT_TRUE(log.empty());  // stopped before its first samples reached the device
  }
  host::headless::audioReset();
  log.clear();
  {
    TwoSounds t(150, 20, 140, 8);
    Recorder rb{&log, "b"};
    rb.attach(t.b);
    ASSERT_TRUE(t.a->play(true));
    ASSERT_TRUE(t.b->play(true));           // units 4..11
    host::headless::audioConsume(6 * kUnit + 10);  // unit 6 has begun
    VXWaveSound::pump();
    // Unit 6 is partly with the device and keeps b, while units 7 to 11 are mixed again without
    // it. That leaves three mixed units, 4 to 6.
    t.b->stop();
    run(1500);
    ASSERT_EQ(played().size(), 20 * kUnit);
    EXPECT_EQ(playedRange(4 * kUnit, 3 * kUnit), constantSamples(3 * kUnit, 162));
    EXPECT_EQ(playedRange(7 * kUnit, 13 * kUnit), constantSamples(13 * kUnit, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"b started", "b finished"}));
  }
}

TEST_F(SoundTest, VolumeMapsThroughTheTableAndRemixesQueuedBuffers) {
  Bytes loud = riff(22050, constantSamples(5 * kUnit, 255));
  VXWaveSound s(loud.data(), loud.size(), true);
  s.setVolume(50);
  EXPECT_EQ(s.volume(), 50);
  ASSERT_TRUE(s.play(true));
  run(500);
  // Half volume scales the distance from 128: 127 becomes 63, giving 191. For the sample value 0
  // further down, -128 becomes -64, giving 64.
  EXPECT_EQ(played(), constantSamples(5 * kUnit, 191));

  host::headless::audioReset();
  Bytes low = riff(22050, constantSamples(20 * kUnit, 0));
  VXWaveSound t(low.data(), low.size(), true);
  ASSERT_TRUE(t.play(true));
  host::headless::audioConsume(10);  // the first buffer has begun: it keeps volume 100
  t.setVolume(50);
  run(1500);
  ASSERT_EQ(played().size(), 20 * kUnit);
  EXPECT_EQ(playedRange(0, kUnit), constantSamples(kUnit, 0));
  EXPECT_EQ(playedRange(kUnit, 19 * kUnit), constantSamples(19 * kUnit, 64));
}

TEST_F(SoundTest, ProbeOpensOnceAt22050AndClosesUnlessKeptOpen) {
  EXPECT_TRUE(VXWaveSound::probeDevice(false));
  EXPECT_EQ(host::headless::audioOpenedRates(), (std::vector<uint32_t>{22050}));
  EXPECT_FALSE(host::audio::isOpen());
  EXPECT_TRUE(VXWaveSound::probeDevice(true));
  EXPECT_TRUE(host::audio::isOpen());
  VXWaveSound::closeDevice();
  EXPECT_FALSE(host::audio::isOpen());

  // Probes once more with the device present, so the refusal below shows that an earlier success
  // is not remembered.
  VXWaveSound::probeDevice(false);
  host::headless::setAudioAvailable(false);
  EXPECT_FALSE(VXWaveSound::probeDevice(false));
  Bytes data = riff(22050, constantSamples(100, 200));
  VXWaveSound s(data.data(), data.size(), true);
  EXPECT_FALSE(s.play(true));
}

TEST_F(SoundTest, TheFirstSoundInstallsTheModuleStopHookWhichClosesTheDevice) {
  Bytes data = riff(22050, constantSamples(20 * kUnit, 200));
  VXWaveSound s(data.data(), data.size(), true);
  // Constructing the sound is enough to install the hook; nothing has been played yet.
  EXPECT_EQ(vxModule(VXModuleId::WaveSound).stop, &VXWaveSound::closeDevice);
  ASSERT_TRUE(s.play(true));
  EXPECT_TRUE(host::audio::isOpen());
  vxModule(VXModuleId::WaveSound).stop();
  EXPECT_FALSE(host::audio::isOpen());
  s.stop();
}

TEST_F(SoundTest, ProgramWidePauseTellsListenersHowLongOutputStoodStill) {
  std::vector<int64_t> heard;
  struct Listener {
    std::vector<int64_t>* heard;
    int32_t on(VXWord ms) {
      heard->push_back(static_cast<int64_t>(ms));
      return 0;
    }
  } l{&heard};
  VXMemberFunctor<Listener> f(&l, &Listener::on, 0);
  VXSound::addClockListener(&f);
  Bytes data = riff(22050, constantSamples(20 * kUnit, 200));
  VXWaveSound s(data.data(), data.size(), true);
  ASSERT_TRUE(s.play(true));
  host::headless::advanceMs(100);
  VXSound::pauseAllSounds();
  size_t before = played().size();
  host::headless::advanceMs(200);
  // The pause began 200 ms earlier; if this call started the measurement again, listeners would
  // hear 500 instead of 200 + 500 = 700.
  VXSound::pauseAllSounds();  // does nothing
  host::headless::advanceMs(500);
  VXWaveSound::pump();
  EXPECT_EQ(played().size(), before);  // the device stood still
  VXSound::resumeAllSounds();
  VXSound::resumeAllSounds();  // does nothing
  EXPECT_EQ(heard, (std::vector<int64_t>{700}));
  run(100);
  EXPECT_GT(played().size(), before);
  VXSound::removeClockListener(&f);
  s.stop();
}

TEST_F(SoundTest, PauseAllAndResumeAllAndStopAll) {
  TwoSounds t(150, 20, 140, 20);
  Recorder ra{&log, "a"}, rb{&log, "b"};
  ra.attach(t.a);
  rb.attach(t.b);
  ASSERT_TRUE(t.a->play(true));
  ASSERT_TRUE(t.b->play(true));
  // Less than the 46 ms of one buffer, so a has started but b, which joins four buffers or about
  // 186 ms later, has not. That is why the pause of b is logged before its start.
  run(30);
  VXSound::pauseAll();
  EXPECT_TRUE(t.a->isPaused());
  EXPECT_TRUE(t.b->isPaused());
  VXSound::resumeAll();  // a refills the dry ring, b joins four buffers later
  run(300);
  VXSound::stopAll();
  EXPECT_EQ(log, (std::vector<std::string>{"a started", "a paused", "b paused", "a resumed", "b started",
                                           "b resumed", "a finished", "b finished"}));
}

TEST_F(SoundTest, StreamedSoundPlaysEveryByteInOrderAndResumesPastItsHead) {
  Bytes samples = rampSamples(50 * kUnit + 300, 7);
  // The sound takes ownership; the plain pointer is kept only to read the counter, which works as
  // long as s lives.
  auto* src = new WindowedSource(riff(22050, samples));
  VXWaveSound s(std::unique_ptr<VXWaveSource>(src), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  EXPECT_TRUE(s.isStreamed());
  ASSERT_TRUE(s.play(true));
  run(800);
  // At 22050 Hz, 800 ms is about 17 units and the head covers the first 16, so the pause falls
  // where the data come from further reads.
  host::headless::audioConsume(kUnit / 2);  // stop half way through a unit past the head
  size_t at = played().size();
  ASSERT_GT(at, 16 * kUnit);
  VXWaveSound::pump();
  s.pause();
  s.resume();
  run(3000);
  // Integer division rounds down to the start of the unit, as in 18152 / 1024 * 1024 = 17408.
  // After the pause that unit is played again from there.
  size_t unitStart = at / kUnit * kUnit;
  Bytes expected = concat(Bytes(samples.begin(), samples.begin() + static_cast<long>(at)),
                          Bytes(samples.begin() + static_cast<long>(unitStart), samples.end()));
  EXPECT_EQ(playedRange(0, expected.size()), expected);
  EXPECT_EQ(log, (std::vector<std::string>{"s started", "s paused", "s resumed", "s finished"}));
  EXPECT_GT(src->reads, 34);  // the head, then one read per unit
}

TEST_F(SoundTest, SoundsFromWholeAndWindowedStreams) {
  Bytes samples = rampSamples(30 * kUnit + 5, 3);
  // With a window of -1 the sound has the whole stream at hand and is not streamed; with 0 and 512
  // it reads piece by piece. The output must be the same.
  for (int32_t window : {-1, 0, 512}) {
    SCOPED_TRACE(window);
    host::headless::audioReset();
    MemoryStream stream(riff(22050, samples), window);
    VXWaveSound s(&stream, true);
    EXPECT_EQ(s.isStreamed(), window != -1);
    EXPECT_EQ(s.dataSize(), int64_t(samples.size()));
    ASSERT_TRUE(s.play(true));
    run(2000);
    EXPECT_EQ(playedRange(0, samples.size()), samples);
  }
}

TEST_F(SoundTest, SoundsFromAFileStream) {
  Bytes samples = rampSamples(25 * kUnit + 77, 5);
  Bytes data = riff(11025, samples);
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("qv_wave_" + std::to_string(::getpid()) + ".wav");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
  for (int32_t window : {-1, 0}) {
    SCOPED_TRACE(window);
    host::headless::audioReset();
    VXIStreamFile stream(path.c_str(), window);
    VXWaveSound s(&stream, true);
    EXPECT_EQ(s.isStreamed(), window != -1);
    ASSERT_TRUE(s.play(true));
    run(3000);
    EXPECT_EQ(playedRange(0, samples.size()), samples);
  }
  VXIStreamFile::closeLocated();
  std::filesystem::remove(path);
}

TEST_F(SoundTest, RangePlaysOnlyPartOfTheData) {
  Bytes samples = rampSamples(4 * kUnit);
  Bytes data = riff(22050, samples);
  VXWaveSound s(data.data(), data.size(), true);
  // Start, then length: samples 1000 to 2499 are played, and these 1500 are padded to two buffers
  // just as a full sound would be.
  s.setRange(1000, 1500);
  ASSERT_TRUE(s.play(true));
  run(300);
  EXPECT_EQ(playedRange(0, 1500), Bytes(samples.begin() + 1000, samples.begin() + 2500));
  EXPECT_EQ(played().size(), 2 * kUnit);
}

TEST_F(SoundTest, AHugeRangeLengthPlaysToTheEndOfTheData) {
  Bytes samples = rampSamples(2 * kUnit);
  Bytes data = riff(22050, samples);
  VXWaveSound s(data.data(), data.size(), true);
  // Start plus length would overflow a 64-bit integer, so the length has to be limited to what
  // remains, 2048 - 1000 = 1048 samples.
  s.setRange(1000, INT64_MAX);
  ASSERT_TRUE(s.play(true));
  run(300);
  EXPECT_EQ(playedRange(0, samples.size() - 1000), Bytes(samples.begin() + 1000, samples.end()));
}

TEST_F(SoundTest, ThePumpRunsAsAnIdleTaskOfTheApplication) {
  VXApp app(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  app.runPass();
  Bytes data = riff(22050, constantSamples(3000, 200));
  VXWaveSound s(data.data(), data.size(), true);
  Recorder r{&log, "s"};
  r.attach(&s);
  ASSERT_TRUE(s.play(true));
  // The test does not pump; the passes of the application must do it. Three buffers need about 139
  // of these 400 ms.
  for (int i = 0; i < 20; ++i) {
    host::headless::advanceMs(20);
    app.runPass();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"s started", "s finished"}));
}

TEST_F(SoundTest, TuningIsRefusedWhileSoundsExistOrPlay) {
  {
    Bytes data = riff(22050, constantSamples(20 * kUnit, 200));
    VXWaveSound s(data.data(), data.size(), true);
    EXPECT_FALSE(VXWaveSound::setRingSize(8));
    EXPECT_FALSE(VXWaveSound::setBlockSize(512));
    ASSERT_TRUE(s.play(true));
    // The lead is refused only while something plays, so it is accepted after the stop although s
    // still exists. Ring and block size are refused for as long as a sound exists.
    EXPECT_FALSE(VXWaveSound::setLead(2));
    s.stop();
    EXPECT_TRUE(VXWaveSound::setLead(2));
    // As large as the ring of 16 buffers itself, so no queued buffer would be left for a new sound
    // to join.
    EXPECT_FALSE(VXWaveSound::setLead(16));
    // Goes back to the four buffers that other tests count on, since the setting is shared by the
    // class.
    EXPECT_TRUE(VXWaveSound::setLead(4));
    EXPECT_FALSE(VXWaveSound::setQueueLimit(1));
    EXPECT_TRUE(VXWaveSound::setQueueLimit(6));
  }
  EXPECT_TRUE(VXWaveSound::setRingSize(16));
  EXPECT_TRUE(VXWaveSound::setBlockSize(1024));
  EXPECT_FALSE(VXWaveSound::setRingSize(host::audio::kMaxSlots + 1));
}

// The loop sleeps while the mixer says its pump has nothing to do (a played
// buffer wakes it). Pumping only then plays the same bytes, with the same
// notifications and no gap, as pumping on every 10 ms pass.
TEST_F(SoundTest, PumpingOnlyWhenTheMixerHasWorkPlaysTheSame) {
  // s takes 13 units, about 604 ms, and t starts at 210 ms, so the two overlap. t is also longer
  // than the 16 units of the head, which forces reads during play.
  const Bytes whole = rampSamples(12 * kUnit + 100, 5), streamed = rampSamples(40 * kUnit + 7, 9);
  struct Result {
    Bytes played;
    std::vector<std::string> log;
    size_t silence;
  };
  auto play = [&](bool onlyWithWork) {
    host::headless::audioReset();
    Result out;
    Bytes data = riff(22050, whole);
    VXWaveSound s(data.data(), data.size(), true);
    VXWaveSound t(std::unique_ptr<VXWaveSource>(new WindowedSource(riff(22050, streamed))), true);
    Recorder rs{&out.log, "s"}, rt{&out.log, "t"};
    rs.attach(&s);
    rt.attach(&t);
    EXPECT_TRUE(s.play(true));
    for (int step = 0; step < 300; ++step) {
      host::headless::advanceMs(10);
      if (step == 20) {
        EXPECT_TRUE(t.play(true));
      }
      if (!onlyWithWork) VXWaveSound::pump();
      // Pumps until the mixer has no more work; the limit of 64 keeps the test from hanging if the
      // answer stayed yes.
      for (int n = 0; onlyWithWork && n < 64 && VXWaveMixer::get().pumpHasWork(); ++n) VXWaveSound::pump();
    }
    out.played = played();
    // Compared apart from the played bytes, so that a gap in the output shows even when the
    // samples are the same.
    out.silence = host::headless::audioSilenceBytes();
    return out;
  };
  const Result every = play(false), sleepy = play(true);
  EXPECT_EQ(every.log, (std::vector<std::string>{"s started", "t started", "s finished", "t finished"}));
  EXPECT_EQ(sleepy.log, every.log);
  EXPECT_EQ(sleepy.played, every.played);
  EXPECT_EQ(sleepy.silence, every.silence);
  // Once both have finished nothing is left to do.
  EXPECT_FALSE(VXWaveMixer::get().pumpHasWork());
}

}  // namespace
