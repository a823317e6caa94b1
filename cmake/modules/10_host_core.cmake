# host_core: clock, window model, input translator, message boxes, regions,
# single instance, the end request (signals, display loss), the headless
# backend and the table the SDL backend fills.
qv_library(host_core
  SOURCES host/host.cpp host/windows.cpp host/input.cpp host/headless/headless.cpp
          host/instance.cpp host/region.cpp host/ending.cpp
  DEPS PkgConfig::PIXMAN host_report)

# host_paths: the current and per-user data directories and atomic file replacement.
qv_library(host_paths SOURCES host/paths.cpp DEPS host_ini)
qv_test(test_host_paths SOURCES tests/host/test_paths.cpp DEPS host_paths)

# host_report: problems reported on the terminal.
qv_library(host_report SOURCES host/report.cpp)

# host_append: appending to a file (the script debug log).
qv_library(host_append SOURCES host/append.cpp)

# host_library: run-time loading of class libraries and the random seed.
qv_library(host_library SOURCES host/library.cpp host/random.cpp DEPS host_core ${CMAKE_DL_LIBS})

# Message boxes over the headless backend.
qv_test(test_host_msgbox SOURCES tests/host/test_msgbox.cpp DEPS host_core)

# Requests on the single-instance socket.
qv_fuzz(fuzz_raise SOURCES fuzz/fuzz_raise.cpp DEPS host_core)

# host_ini: settings text ("[section]", "key=value"), for KESTRL.INI and the
# report plug-in's registry.ini.
qv_library(host_ini SOURCES host/ini.cpp)

# host_environment: environment variables, the wall clock and local dates.
qv_library(host_environment SOURCES host/environment.cpp host/calendar.cpp)

# host_groups: two 8-bit pictures brought level where they differ, in groups
# of 16 x 4 pixels (the movie's frames, the display's presents).
qv_library(host_groups SOURCES host/detail/changed_groups.cpp)
