// The SDL backend's entry points, filled in by host::sdl::install() (the
// host_sdl library). The service layer reaches SDL only through these, so
// programs and tests that never open SDL do not link it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/detail/audio_device.h"
#include "host/detail/backend.h"
#include "host/detail/cursor_device.h"
#include "host/detail/display_presenter.h"
#include "host/detail/movie_audio.h"

namespace host::detail {

struct SdlServices {
  std::unique_ptr<Backend> (*backend)() = nullptr;
  std::unique_ptr<display::detail::Presenter> (*presenter)() = nullptr;
  std::unique_ptr<audio::detail::AudioDevice> (*audioDevice)() = nullptr;
  std::unique_ptr<cursor::detail::Device> (*cursorDevice)() = nullptr;
  void (*beep)() = nullptr;
  bool (*playSound)(const uint8_t* data, size_t n, bool async) = nullptr;
  void (*stopSound)() = nullptr;
  MovieAudioOut* (*movieAudio)(int32_t rate, int32_t channels) = nullptr;
};

// Null members until host::sdl::install() has run.
SdlServices& sdlServices();

}  // namespace host::detail
