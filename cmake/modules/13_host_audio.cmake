# host_audio: the audio output service (SDL device and headless virtual device).
qv_library(host_audio
  SOURCES host/audio.cpp host/detail/audio_queue.cpp host/sdl/audio_sdl.cpp host/headless/audio_headless.cpp
  DEPS host_core PkgConfig::SDL2)
