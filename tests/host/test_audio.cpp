// The audio output service: queue order, the rewrite rule, and the headless
// virtual device that plays on the test clock.
#include <gtest/gtest.h>

#include <vector>

#include "host/audio.h"
#include "host/headless/audio_headless.h"
#include "host/detail/audio_queue.h"
#include "host/headless/headless.h"
#include "host/host.h"

namespace {

using host::audio::detail::AudioQueue;

std::vector<uint8_t> bytes(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// Slot numbers carry no order: slot 5 was queued before slot 2, so it plays first.
TEST(AudioQueue, PlaysBuffersInQueueOrderAndPadsWithSilence) {
  AudioQueue q;
  auto a = bytes(4, 1), b = bytes(3, 2);
  ASSERT_TRUE(q.submit(5, a.data(), a.size()));
  ASSERT_TRUE(q.submit(2, b.data(), b.size()));
  uint8_t out[10];
  EXPECT_EQ(q.consume(out, 5), 5u);
  EXPECT_EQ(q.state(5), AudioQueue::State::Done);
  EXPECT_EQ(q.state(2), AudioQueue::State::Playing);
  // The queue held 4 + 3 = 7 bytes and the first call took 5, so 2 are left. consume returns that
  // count of queued bytes, yet still fills the rest of the request with 128, the middle level of
  // unsigned 8-bit sound.
  EXPECT_EQ(q.consume(out + 5, 5), 2u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 10), (std::vector<uint8_t>{1, 1, 1, 1, 2, 2, 2, 128, 128, 128}));
  EXPECT_EQ(q.state(2), AudioQueue::State::Done);
}

TEST(AudioQueue, StartedBufferIsNeverRewrittenAndBusySlotsAreRefused) {
  AudioQueue q;
  auto a = bytes(4, 1), b = bytes(4, 9);
  ASSERT_TRUE(q.submit(0, a.data(), a.size()));
  EXPECT_FALSE(q.submit(0, a.data(), a.size()));  // still queued
  // Nothing has been consumed yet, so the queued bytes may still be swapped; the 9 read below
  // proves that the new ones play.
  EXPECT_TRUE(q.rewrite(0, b.data(), b.size()));
  uint8_t out[2];
  q.consume(out, 2);
  EXPECT_EQ(out[0], 9);
  EXPECT_FALSE(q.rewrite(0, a.data(), a.size()));  // the device has begun it
  // Slots run from 0 to kMaxSlots - 1, and an empty buffer is refused even for a free slot.
  EXPECT_FALSE(q.submit(-1, a.data(), 1));
  EXPECT_FALSE(q.submit(host::audio::kMaxSlots, a.data(), 1));
  EXPECT_FALSE(q.submit(1, a.data(), 0));
  q.consume(out, 2);
  q.release(0);
  EXPECT_EQ(q.state(0), AudioQueue::State::Free);
}

class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    // The opened rates and the close count are compared as exact totals below, so what an earlier
    // test recorded has to go first.
    host::headless::audioReset();
  }
  void TearDown() override {
    host::audio::close();
    host::shutdown();
  }
};

TEST_F(HeadlessAudio, RateZeroIsRefusedAndAnUnavailableDeviceDoesNotOpen) {
  EXPECT_FALSE(host::audio::open(0));
  host::headless::setAudioAvailable(false);
  EXPECT_FALSE(host::audio::open(22050));
  EXPECT_FALSE(host::audio::isOpen());
  host::headless::setAudioAvailable(true);
  EXPECT_TRUE(host::audio::open(22050));
  EXPECT_EQ(host::audio::rate(), 22050u);
}

TEST_F(HeadlessAudio, ConsumesAtItsRateOnTheTestClockAndNotWhilePaused) {
  ASSERT_TRUE(host::audio::open(1000));  // one byte per millisecond
  auto a = bytes(100, 7);
  host::audio::submit(0, a.data(), a.size());
  // 40 ms at 1000 bytes a second takes 40 of the 100 bytes: begun, not finished. The 500 ms under
  // pause add nothing, and 60 ms more end the buffer exactly.
  host::headless::advanceMs(40);
  EXPECT_TRUE(host::audio::started(0));
  EXPECT_FALSE(host::audio::done(0));
  host::audio::pause();
  host::headless::advanceMs(500);
  EXPECT_FALSE(host::audio::done(0));
  EXPECT_EQ(host::headless::audioPlayed().size(), 40u);
  host::audio::resume();
  host::headless::advanceMs(60);
  EXPECT_TRUE(host::audio::done(0));
  EXPECT_EQ(host::headless::audioPlayed(), a);
}

TEST_F(HeadlessAudio, SettablePaceAndAStalledDevice) {
  ASSERT_TRUE(host::audio::open(22050));
  auto a = bytes(64, 3);
  host::audio::submit(3, a.data(), a.size());
  host::headless::setAudioConsumption(16, 10);  // 16 bytes per 10 ms
  // 25 ms hold two whole steps of 10 ms, so 2 * 16 = 32 bytes play and the last 5 ms yield none.
  host::headless::advanceMs(25);
  EXPECT_EQ(host::headless::audioPlayed().size(), 32u);
  host::headless::setAudioConsumption(0, 1);  // stopped consuming
  host::headless::advanceMs(10000);
  EXPECT_FALSE(host::audio::done(3));
  // Takes bytes directly, without the clock, so it works at a pace of zero: 32 + 32 makes the full
  // 64.
  host::headless::audioConsume(32);
  EXPECT_TRUE(host::audio::done(3));
}

TEST_F(HeadlessAudio, ReopeningAtAnotherRateDropsTheQueue) {
  ASSERT_TRUE(host::audio::open(11025));
  auto a = bytes(8, 1);
  host::audio::submit(0, a.data(), a.size());
  // Opening again with no close call in between counts as one close and discards the 8 queued
  // bytes. audioPlayed stays empty after the consume because padding is not recorded.
  ASSERT_TRUE(host::audio::open(22050));
  host::headless::audioConsume(8);
  EXPECT_TRUE(host::headless::audioPlayed().empty());
  EXPECT_EQ(host::headless::audioOpenedRates(), (std::vector<uint32_t>{11025, 22050}));
  EXPECT_EQ(host::headless::audioCloseCount(), 1);
}

}  // namespace
