# host_sdl: the SDL backend (window and events, presenter, audio device,
# cursors, system sounds, movie sound). Only the program and the tests that
# open SDL link it.
qv_library(host_sdl
  SOURCES host/sdl/sdl.cpp host/sdl/sdl_backend.cpp host/sdl/display_sdl.cpp host/sdl/audio_sdl.cpp
          host/sdl/cursor_sdl.cpp host/sdl/syssound_sdl.cpp host/sdl/movie_audio_sdl.cpp
          host/sdl/x11_connection.cpp
  DEPS host_core host_display host_audio host_cursor host_files host_movie PkgConfig::SDL2 PkgConfig::X11)
