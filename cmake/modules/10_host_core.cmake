# host_core: clock, window model, input translator, message boxes, regions,
# single instance, and the SDL and headless backends.
qv_library(host_core
  SOURCES host/host.cpp host/wm.cpp host/input.cpp host/headless.cpp host/sdl_backend.cpp
          host/instance.cpp host/region.cpp
  DEPS PkgConfig::SDL2 PkgConfig::PIXMAN)
