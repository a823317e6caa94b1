// Fills in the SDL backend's entry points.
#include "host/sdl/sdl.h"

#include "host/detail/sdl_services.h"
#include "host/sdl/audio_sdl.h"
#include "host/sdl/cursor_sdl.h"
#include "host/sdl/display_sdl.h"
#include "host/sdl/movie_audio_sdl.h"
#include "host/sdl/sdl_backend.h"
#include "host/sdl/syssound_sdl.h"

namespace host::sdl {

// Stores the SDL factories and sound functions in the table that detail::sdlServices() returns.
// None of them is called here, so installing opens no window or device, and a second call just
// writes the same pointers.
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
