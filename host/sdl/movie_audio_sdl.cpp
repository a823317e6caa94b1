// Movie sound through an SDL audio queue of its own.
#include "host/sdl/movie_audio_sdl.h"

#include <SDL.h>

#include "host/detail/movie_audio.h"

namespace host::detail {
namespace {

// Plays samples through a callback-free SDL device that takes them from a queue in order. Each
// output holds one device and one start of the audio subsystem, and its destructor gives back
// both, the device first.
class SdlOut final : public MovieAudioOut {
 public:
  explicit SdlOut(SDL_AudioDeviceID dev) : dev_(dev) {}
  ~SdlOut() override {
    SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void write(const int16_t* s, size_t n) override {
    SDL_QueueAudio(dev_, s, static_cast<Uint32>(n * sizeof(int16_t)));
  }

 private:
  SDL_AudioDeviceID dev_;
};

}  // namespace

MovieAudioOut* openSdlMovieAudio(int32_t rate, int32_t channels) {
  // SDL counts these starts, so other sound users keep the subsystem running when this one quits.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 2048;
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (dev == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Devices open paused; this starts playback.
  SDL_PauseAudioDevice(dev, 0);
  return new SdlOut(dev);
}

}  // namespace host::detail
