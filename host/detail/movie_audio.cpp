// Movie sound under the headless backend: recorded for tests; and the choice
// between it and the SDL output.
#include <vector>

#include "host/detail/movie_audio.h"
#include "host/detail/sdl_services.h"
#include "host/host.h"
#include "host/movie.h"

namespace host {
namespace {

std::vector<int16_t>& recorded() {
  static std::vector<int16_t> r;
  return r;
}

class HeadlessOut final : public MovieAudioOut {
 public:
  void write(const int16_t* s, size_t n) override { recorded().insert(recorded().end(), s, s + n); }
};

}  // namespace

MovieAudioOut* MovieAudioOut::open(int32_t rate, int32_t channels) {
  if (rate <= 0 || channels <= 0 || channels > 8) return nullptr;
  if (backendKind() == BackendKind::Headless) return new HeadlessOut;
  auto open = detail::sdlServices().movieAudio;
  return open ? open(rate, channels) : nullptr;
}

const std::vector<int16_t>& headlessMovieAudio() { return recorded(); }
void headlessClearMovieAudio() { recorded().clear(); }

}  // namespace host
