// The movie's own sound output: an SDL audio device of its own while it
// plays (the engine's mixer is closed then); headless: recorded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

class MovieAudioOut {
 public:
  static MovieAudioOut* open(int32_t rate, int32_t channels);  // null when no output can be opened
  virtual ~MovieAudioOut() = default;
  virtual void write(const int16_t* samples, size_t count) = 0;
};

namespace detail {
}  // namespace detail

}  // namespace host
