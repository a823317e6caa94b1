# host_cursor: the mouse cursor service (system and image cursors, the shown
# cursor, the display counter).
qv_library(host_cursor SOURCES host/cursor.cpp DEPS host_core)

qv_test(test_host_cursor SOURCES tests/host/test_cursor.cpp DEPS host_cursor)
