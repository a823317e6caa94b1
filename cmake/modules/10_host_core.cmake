# host_core: clock, window model, input translator, message boxes, regions,
# single instance, and the SDL and headless backends.
qv_library(host_core
  SOURCES host/host.cpp host/windows.cpp host/input.cpp host/headless/headless.cpp host/sdl/sdl_backend.cpp
          host/instance.cpp host/region.cpp
  DEPS PkgConfig::SDL2 PkgConfig::PIXMAN)

# host_paths: the current and per-user data directories and atomic file replacement.
qv_library(host_paths SOURCES host/paths.cpp)
qv_test(test_host_paths SOURCES tests/host/test_paths.cpp DEPS host_paths)

# Requests on the single-instance socket.
qv_fuzz(fuzz_raise SOURCES fuzz/fuzz_raise.cpp DEPS host_core)
