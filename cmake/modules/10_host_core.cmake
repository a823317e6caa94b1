# host_core: clock, window model, input translator, message boxes, regions,
# single instance, and the SDL and headless backends.
qv_library(host_core
  SOURCES host/host.cpp host/wm.cpp host/input.cpp host/headless.cpp host/sdl_backend.cpp
          host/instance.cpp host/region.cpp
  DEPS PkgConfig::SDL2 PkgConfig::PIXMAN)

# host_paths: the current and per-user data directories and atomic file replacement.
qv_library(host_paths SOURCES host/paths.cpp)
qv_test(test_host_paths SOURCES tests/host/test_paths.cpp DEPS host_paths)

# Message boxes over the headless backend.
qv_test(test_host_msgbox SOURCES tests/host/test_msgbox.cpp DEPS host_core)
