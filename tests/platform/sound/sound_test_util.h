// Helpers of the sound tests: a headless fixture, a notification recorder,
// sound fixtures, and a streamed source that can be told to fail.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/sound/VXWaveSound.h"
#include "tools/fixtures/WaveBuilder.h"

namespace soundtest {

using qvtools::constantSamples;
using qvtools::rampSamples;
using Bytes = std::vector<uint8_t>;

constexpr size_t kUnit = 1024;  // bytes the mixer hands the device per buffer

// Records the four notifications of one sound as text, and can delete a
// sound (itself or another) from inside one of them.
struct Recorder {
  std::vector<std::string>* log = nullptr;
  std::string name;
  VXWaveSound** victimOnStart = nullptr;
  VXWaveSound** victimOnFinish = nullptr;
  int32_t started() { return note("started", victimOnStart); }
  int32_t finished() { return note("finished", victimOnFinish); }
  int32_t paused() { return note("paused", nullptr); }
  int32_t resumed() { return note("resumed", nullptr); }
  int32_t note(const char* what, VXWaveSound** victim) {
    log->push_back(name + " " + what);
    if (victim && *victim) {
      VXWaveSound* v = *victim;
      *victim = nullptr;
      delete v;
    }
    return 0;
  }
  void attach(VXWaveSound* s) {
    VXMemberFunctor<Recorder> a(this, &Recorder::started), b(this, &Recorder::finished),
        c(this, &Recorder::paused), d(this, &Recorder::resumed);
    s->setStartedHandler(&a);
    s->setFinishedHandler(&b);
    s->setPausedHandler(&c);
    s->setResumedHandler(&d);
  }
};

// A source that holds its bytes but is read one window at a time (a
// streamed sound), and whose reads fail from a given offset on.
class WindowedSource final : public VXWaveSource {
 public:
  WindowedSource(std::vector<uint8_t> bytes, int64_t failFrom = -1) : bytes_(std::move(bytes)), failFrom_(failFrom) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  const uint8_t* whole() override { return nullptr; }
  int32_t read(int64_t offset, uint8_t* dst, int32_t n) override {
    ++reads;
    if (offset < 0 || n <= 0 || offset >= size() || (failFrom_ >= 0 && offset >= failFrom_)) return 0;
    int64_t end = std::min<int64_t>(offset + n, size());
    if (failFrom_ >= 0) end = std::min(end, failFrom_);
    std::memcpy(dst, bytes_.data() + offset, static_cast<size_t>(end - offset));
    return static_cast<int32_t>(end - offset);
  }
  int reads = 0;

 private:
  std::vector<uint8_t> bytes_;
  int64_t failFrom_;
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    host::headless::audioReset();
    log.clear();
  }
  void TearDown() override {
    EXPECT_EQ(VXWaveSound::count(), 0) << "a test leaked a sound";
    VXSound::resumeAllSounds();
    VXWaveSound::closeDevice();
    VXWaveSound::probeDevice(false);  // back to the default keep-open flag
    VXWaveSound::closeDevice();
    host::shutdown();
  }

  // Advances the test clock in steps, pumping the mixer after each.
  void run(uint64_t ms, uint64_t step = 10) {
    for (uint64_t t = 0; t < ms; t += step) {
      host::headless::advanceMs(step);
      VXWaveSound::pump();
    }
  }
  static std::vector<uint8_t> riff(uint32_t rate, const std::vector<uint8_t>& samples) {
    return qvtools::buildRiffWave({rate, samples});
  }
  static const std::vector<uint8_t>& played() { return host::headless::audioPlayed(); }
  static std::vector<uint8_t> playedRange(size_t from, size_t n) {
    const auto& p = played();
    if (from >= p.size()) return {};
    return std::vector<uint8_t>(p.begin() + static_cast<long>(from),
                                p.begin() + static_cast<long>(std::min(p.size(), from + n)));
  }
  static size_t countOf(uint8_t v) { return static_cast<size_t>(std::count(played().begin(), played().end(), v)); }

  std::vector<std::string> log;
};

}  // namespace soundtest
