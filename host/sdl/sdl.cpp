// Fills in the SDL backend's entry points.
#include "host/sdl/sdl.h"

#include "host/detail/sdl_services.h"
#include "host/detail/syssound_internal.h"

namespace host::sdl {

void install() {
  detail::SdlServices& s = detail::sdlServices();
  s.backend = &detail::makeSdlBackend;
  s.presenter = &display::detail::makeSdlPresenter;
  s.audioDevice = &audio::detail::makeSdlAudioDevice;
  s.cursorDevice = &cursor::detail::makeSdlDevice;
  s.beep = &detail::sdlBeep;
  s.playSound = &detail::sdlPlay;
  s.stopSound = &detail::sdlStop;
  s.movieAudio = &detail::openSdlMovieAudio;
}

}  // namespace host::sdl
