// The audio output service: one device at a time, chosen by the backend kind.
#include "host/detail/sdl_services.h"
#include "host/audio.h"

#include "host/detail/audio_device.h"
#include "host/detail/backend.h"
#include "host/host.h"

namespace host::audio {
namespace {

struct Output {
  std::unique_ptr<detail::AudioDevice> device;
  uint32_t rate = 0;
  bool paused = false;
};

Output& out() {
  static Output o;
  return o;
}

// Holds the device lock for one call, after bringing the queue up to date.
class Locked {
 public:
  Locked() : d_(out().device.get()) {
    if (d_) {
      d_->lock();
      d_->sync();
    }
  }
  ~Locked() {
    if (d_) d_->unlock();
  }
  detail::AudioQueue* queue() const { return d_ ? &d_->queue : nullptr; }

 private:
  detail::AudioDevice* d_;
};

// host::init and host::shutdown close the device while the old backend
// still exists (SDL must not be shut down under an open device).
void serviceReset() { close(); }

}  // namespace

bool open(uint32_t rate) {
  if (rate == 0) return false;
  host::detail::addServiceReset(&serviceReset);
  if (out().device && out().rate == rate) return true;
  close();
  std::unique_ptr<detail::AudioDevice> d =
      backendKind() == BackendKind::Sdl ? (host::detail::sdlServices().audioDevice ? host::detail::sdlServices().audioDevice() : detail::makeHeadlessAudioDevice()) : detail::makeHeadlessAudioDevice();
  if (!d || !d->open(rate)) return false;
  out().device = std::move(d);
  out().rate = rate;
  out().paused = false;
  return true;
}

void close() {
  if (!out().device) return;
  {
    Locked l;
    l.queue()->clear();
  }
  out().device.reset();  // the device's destructor stops its thread first
  out().rate = 0;
  out().paused = false;
}

bool isOpen() { return out().device != nullptr; }
uint32_t rate() { return out().rate; }

void pause() {
  if (!out().device || out().paused) return;
  Locked l;  // plays up to now before standing still
  out().device->setPaused(true);
  out().paused = true;
}

void resume() {
  if (!out().device || !out().paused) return;
  Locked l;
  out().device->setPaused(false);
  out().paused = false;
}

bool isPaused() { return out().paused; }

void reset() {
  Locked l;
  if (l.queue()) l.queue()->clear();
}

bool submit(int slot, const uint8_t* data, size_t length) {
  Locked l;
  return l.queue() && l.queue()->submit(slot, data, length);
}

bool rewrite(int slot, const uint8_t* data, size_t length) {
  Locked l;
  return l.queue() && l.queue()->rewrite(slot, data, length);
}

bool started(int slot) {
  Locked l;
  return l.queue() && l.queue()->state(slot) >= detail::AudioQueue::State::Playing;
}

bool done(int slot) {
  Locked l;
  return l.queue() && l.queue()->state(slot) == detail::AudioQueue::State::Done;
}

void release(int slot) {
  Locked l;
  if (l.queue()) l.queue()->release(slot);
}

}  // namespace host::audio
