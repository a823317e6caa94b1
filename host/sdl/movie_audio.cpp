// Movie sound outputs: SDL queue or the headless recording.
#include "host/sdl/movie_audio.h"

#include <SDL.h>

#include <vector>

#include "host/host.h"
#include "host/movie.h"

namespace host {
namespace {

// Sends movie samples to an SDL queue or, under the headless backend, appends them to one vector
// shared by the whole process. That recording outlives the outputs, so successive movies add to it
// until it is cleared.
std::vector<int16_t>& recorded() {
  static std::vector<int16_t> r;
  return r;
}

class HeadlessOut final : public MovieAudioOut {
 public:
  void write(const int16_t* s, size_t n) override { recorded().insert(recorded().end(), s, s + n); }
};

class SdlOut final : public MovieAudioOut {
 public:
  explicit SdlOut(SDL_AudioDeviceID dev) : dev_(dev) {}
  ~SdlOut() override {
    SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void write(const int16_t* s, size_t n) override {
    // n counts single 16-bit values over all channels, while SDL wants bytes: 1000 values are 2000
    // bytes.
    SDL_QueueAudio(dev_, s, static_cast<Uint32>(n * sizeof(int16_t)));
  }

 private:
  SDL_AudioDeviceID dev_;
};

}  // namespace

MovieAudioOut* MovieAudioOut::open(int32_t rate, int32_t channels) {
  if (rate <= 0 || channels <= 0 || channels > 8) return nullptr;
  if (backendKind() == BackendKind::Headless) return new HeadlessOut;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 2048;
  // Without a callback the device plays what is queued; with no obtained spec requested, SDL
  // converts to the hardware's format itself.
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (dev == 0) {
    // Balances the start above; after a successful open, SdlOut's destructor does this.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(dev, 0);
  return new SdlOut(dev);
}

const std::vector<int16_t>& headlessMovieAudio() { return recorded(); }
void headlessClearMovieAudio() { recorded().clear(); }

}  // namespace host
