// The headless audio device: consumes on the simulated clock, never sleeps.
#include "host/headless/audio_headless.h"

#include "host/detail/audio_device.h"
#include "host/clock.h"

namespace host {
namespace {

struct VirtualAudio {
  bool available = true;
  uint32_t bytesPerStep = 0, stepMs = 0;  // 0, 0: the device's rate
  std::vector<uint8_t> played;
  size_t silence = 0;
  std::vector<uint32_t> opened;
  int closes = 0;
};

VirtualAudio& va() {
  static VirtualAudio v;
  return v;
}

class HeadlessAudioDevice;
HeadlessAudioDevice* g_open = nullptr;

class HeadlessAudioDevice final : public audio::detail::AudioDevice {
 public:
  ~HeadlessAudioDevice() override {
    if (g_open == this) {
      g_open = nullptr;
      ++va().closes;
    }
  }
  bool open(uint32_t rate) override {
    if (!va().available) return false;
    rate_ = rate;
    last_ = nowMs();
    g_open = this;
    va().opened.push_back(rate);
    return true;
  }
  void setPaused(bool paused) override { paused_ = paused; }
  // Time before now no longer counts (a new pace or a reset starts here).
  void restart() {
    last_ = nowMs();
    carry_ = 0;
  }
  void sync() override {
    uint64_t now = nowMs();
    uint64_t elapsed = now > last_ ? now - last_ : 0;
    last_ = now;
    if (paused_ || elapsed == 0) return;
    if (va().stepMs) {
      // Whole steps only: `bytesPerStep` bytes at the end of each step.
      carry_ += elapsed;
      uint64_t steps = carry_ / va().stepMs;
      carry_ %= va().stepMs;
      play(static_cast<size_t>(steps * va().bytesPerStep));
      return;
    }
    // At the device's rate, spread evenly over the milliseconds.
    uint64_t total = elapsed * rate_ + carry_;
    carry_ = total % 1000;
    play(static_cast<size_t>(total / 1000));
  }
  void play(size_t n) {
    if (paused_) return;
    while (n > 0) {
      uint8_t chunk[1024];
      size_t step = n < sizeof chunk ? n : sizeof chunk;
      size_t got = queue.consume(chunk, step);
      va().played.insert(va().played.end(), chunk, chunk + got);
      va().silence += step - got;
      n -= step;
    }
  }

 private:
  uint32_t rate_ = 0;
  uint64_t last_ = 0;
  uint64_t carry_ = 0;  // milliseconds of an unfinished step, or a byte's remainder
  bool paused_ = false;
};

}  // namespace

namespace audio::detail {
std::unique_ptr<AudioDevice> makeHeadlessAudioDevice() { return std::make_unique<HeadlessAudioDevice>(); }
}  // namespace audio::detail

namespace headless {

void audioReset() {
  va() = VirtualAudio{};
  if (g_open) g_open->restart();
}
void setAudioAvailable(bool available) { va().available = available; }
void setAudioConsumption(uint32_t bytes, uint32_t everyMs) {
  if (g_open) {
    g_open->sync();  // time so far plays at the old pace
    g_open->restart();
  }
  va().bytesPerStep = bytes;
  va().stepMs = everyMs;
}
void audioConsume(size_t bytes) {
  if (!g_open) return;
  g_open->sync();
  g_open->play(bytes);
}
const std::vector<uint8_t>& audioPlayed() {
  if (g_open) g_open->sync();  // what the clock says has played by now
  return va().played;
}
void audioClearPlayed() { va().played.clear(); }
size_t audioSilenceBytes() {
  if (g_open) g_open->sync();
  return va().silence;
}
const std::vector<uint32_t>& audioOpenedRates() { return va().opened; }
int audioCloseCount() { return va().closes; }

}  // namespace headless
}  // namespace host
