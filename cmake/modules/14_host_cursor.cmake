# host_cursor: the mouse cursor service (system and image cursors, the shown
# cursor, the display counter) with its headless and SDL devices.
qv_library(host_cursor
  SOURCES host/cursor.cpp host/sdl/cursor_sdl.cpp
  DEPS host_core PkgConfig::SDL2)

qv_test(test_host_cursor SOURCES tests/host/test_cursor.cpp DEPS host_cursor)
