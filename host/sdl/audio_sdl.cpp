// The SDL audio device. SDL calls back on its own thread with the device
// lock held; the callback only consumes queued buffers and marks them done,
// and every main-thread call holds the same lock (SDL_LockAudioDevice). A
// buffer played to its end wakes the main loop, whose mixer has work then.
#include "host/sdl/audio_sdl.h"

#include <SDL.h>

#include <cstdio>

#include "host/detail/audio_device.h"
#include "host/sdl/sdl_wake.h"

namespace host::audio::detail {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a running callback
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(uint32_t rate) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
      std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
      return false;
    }
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

  void setPaused(bool paused) override { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }
  void lock() override { SDL_LockAudioDevice(id_); }
  void unlock() override { SDL_UnlockAudioDevice(id_); }

 private:
  static void callback(void* self, Uint8* stream, int len) {
    if (len <= 0) return;
    AudioQueue& q = static_cast<SdlAudioDevice*>(self)->queue;
    const uint64_t finished = q.finishedCount();
    q.consume(stream, static_cast<size_t>(len));
    if (q.finishedCount() != finished) host::detail::sdlWakeLoop();
  }

  SDL_AudioDeviceID id_ = 0;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> makeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace host::audio::detail
