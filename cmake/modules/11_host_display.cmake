# host_display: the indexed frame buffer, its palette and dirty area, and the
# headless presenter.
qv_library(host_display
  SOURCES host/display.cpp host/headless/display_headless.cpp
  DEPS host_core)
