# host_display: the indexed frame buffer, its palette and dirty area, and the
# headless and SDL presenters (streaming texture, whole-factor scaling).
qv_library(host_display
  SOURCES host/display.cpp host/headless/display_headless.cpp host/sdl/display_sdl.cpp
  DEPS host_core PkgConfig::SDL2)
